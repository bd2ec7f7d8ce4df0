/*
 * Converts a pointer position along the track into a value, and the value into the fill amount and
 * the knob's anchors.
 */
#include "engine/ui/slider.h"

#include "engine/scene/registry.h"
#include "engine/ui/image.h"

REGISTER_COMPONENT(Slider);

void Slider::SetValueWithoutNotify(float value) {
    value_ = std::max(minValue, std::min(wholeNumbers ? std::round(value) : value, maxValue));
    const float share = maxValue > minValue ? (value_ - minValue) / (maxValue - minValue) : 0;
    if (fill) fill->fillAmount = share;
    if (knob) knob->SetAnchors({{share, 0.5f}, {share, 0.5f}});
}

void Slider::OnPointerDown(const PointerEvent& event) {
    Selectable::OnPointerDown(event);
    if (Accepts(event)) onUsed();
    Follow(event);
}

void Slider::Follow(const PointerEvent& event) {
    if (!Accepts(event)) return;
    const Object& track = knob ? *knob->Parent() : Owner();
    const float share = (track.ToLocal(event.position).x - track.LocalRect().min.x) / track.Size().x;
    const float before = value_;
    SetValueWithoutNotify(Lerp(minValue, maxValue, share));
    // Compared after rounding and clamping: with whole numbers from 0 to 10, going from share 0.52
    // to 0.54 stays at 5 and raises nothing.
    if (value_ != before) onValueChanged(value_);
}

#pragma once

#include "engine/scene/action.h"
#include "engine/ui/selectable.h"

class Image;

// A number that is chosen by pressing or dragging along a horizontal track.
class Slider : public Selectable {
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    Handle<Image> fill;
    Handle<Object> knob;    // travels the width of its parent
    Action onValueChanged;  // is given the new value

    void Fields(auto& field) {
        Selectable::Fields(field);
        field("minValue", minValue);
        field("maxValue", maxValue);
        field("wholeNumbers", wholeNumbers);
        field("value", value_);
        field("fill", fill);
        field("knob", knob);
        field("onValueChanged", onValueChanged);
    }

    float Value() const { return value_; }
    void SetValueWithoutNotify(float value);

    ControlCall DescribeCall() const override { return CallOf(onValueChanged); }
    void Awake() override { SetValueWithoutNotify(value_); }
    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override { Follow(event); }

private:
    void Follow(const PointerEvent& event);

    float value_ = 0;
};

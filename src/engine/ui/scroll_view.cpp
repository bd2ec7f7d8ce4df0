/*
 * Scrolls by moving the content's anchored y, which is the only record of the scroll position.
 * Wheel, drag and LateUpdate all go through ScrollTo, so content that has shrunk is clamped back
 * and the thumb is placed anew.
 */
#include "engine/ui/scroll_view.h"

#include "engine/scene/registry.h"

REGISTER_COMPONENT(ScrollView);

namespace {

constexpr float kSmallestThumbShare = 0.1f;

}  // namespace

float ScrollView::Offset() const {
    return content->AnchoredPosition().y;
}

void ScrollView::ScrollTo(float offset) {
    offset = std::clamp(offset, 0.0f, Overflow());
    if (offset != Offset()) content->SetAnchoredPosition({content->AnchoredPosition().x, offset});
    if (thumb) ShowThumb();
}

void ScrollView::OnBeginDrag(const PointerEvent& event) {
    // The delta still reaches back to the press here, so this tests where the press began.
    isHeldByScrollbar_ = thumb && thumb->Parent()->WorldRect().Contains(event.position - event.delta);
}

// The content follows the pointer, unless it is the thumb that does.
void ScrollView::OnDrag(const PointerEvent& event) {
    const float rise = content->ToWorld().Inverse().Vector(event.delta).y;
    ScrollTo(Offset() + (isHeldByScrollbar_ ? -rise * content->Size().y / thumb->Parent()->Size().y : rise));
}

float ScrollView::Overflow() const {
    return std::max(0.0f, content->Size().y - content->Parent()->Size().y);
}

void ScrollView::ShowThumb() {
    const float overflow = Overflow();
    thumb->Parent()->SetActive(overflow > 0);
    if (overflow == 0) return;
    const float share = std::max(kSmallestThumbShare, 1 - overflow / content->Size().y);
    // Content of 400 in a viewport of 100 has an overflow of 300 and a share of 0.25. At offset
    // 150 the thumb's top is 1 - 0.75 * 0.5 = 0.625.
    const float top = 1 - (1 - share) * Offset() / overflow;
    const Rect anchors{{0.5f, top - share}, {0.5f, top}};
    if (anchors.min != thumb->Anchors().min || anchors.max != thumb->Anchors().max) thumb->SetAnchors(anchors);
}

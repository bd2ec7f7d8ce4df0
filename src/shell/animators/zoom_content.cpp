/*
 * Changes the target's scale and position by wheel and drag, and returns both to the view recorded
 * by Awake or SetRestingView.
 */
#include "shell/animators/zoom_content.h"

#include "engine/scene/registry.h"

REGISTER_COMPONENT(ZoomContent);

void ZoomContent::ResetPanZoom() {
    if (!target) return;
    target->SetScale(initialScale_);
    target->SetLocalPosition(initialPosition_);
}

void ZoomContent::Awake() {
    if (!target) target = Owner();
    initialScale_ = target->Scale();
    initialPosition_ = target->LocalPosition();
}

void ZoomContent::SetRestingView(Vec2 position, float zoom) {
    // Must be compared before the stored view is overwritten, or an untouched panel would look
    // moved.
    const bool isAtRest = target->Scale() == initialScale_ && target->LocalPosition() == initialPosition_;
    initialScale_ = {zoom, zoom};
    initialPosition_ = position;
    if (isAtRest) ResetPanZoom();
}

void ZoomContent::OnScroll(const PointerEvent& event) {
    // A collapsed transform has no inverse, so no local point could be found under the pointer.
    if (event.scroll == 0 || target->ToWorld().IsCollapsed()) return;
    const Vec2 underPointer = target->ToLocal(event.position);
    const Vec2 scale = target->Scale() * (1 + event.scroll * zoomSpeed);
    // A scroll of 1 at zoomSpeed 0.01 takes a scale of 1 to 1.01; at a maxZoom of 1.5 the clamp
    // holds it.
    target->SetScale({std::clamp(scale.x, minZoom, maxZoom), std::clamp(scale.y, minZoom, maxZoom)});
    // Moves the panel back by as much as the scaling shifted the point under the pointer, so that
    // point stays there.
    target->SetPosition(target->Position() + event.position - target->ToWorld().Point(underPointer));
}

void ZoomContent::OnDrag(const PointerEvent& event) {
    const Vec2 moved = target->LocalPosition() + event.delta * panSpeed;
    target->SetLocalPosition(
        {std::clamp(moved.x, -maxOffsetX, maxOffsetX), std::clamp(moved.y, -maxOffsetY, maxOffsetY)});
}

void ZoomContent::OnPointerClick(const PointerEvent& event) {
    if (event.button == PointerButton::Middle) ResetPanZoom();
}

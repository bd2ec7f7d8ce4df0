#pragma once

#include "engine/scene/component.h"

// Slides content that is taller than its viewport up and down, by wheel or drag.
class ScrollView : public Component {
public:
    // Hangs from the top of its parent, the viewport, which has the ClipRect.
    Handle<Object> content;
    // Shows the visible share along its parent, the scrollbar, which is only active while the content overflows.
    Handle<Object> thumb;
    float wheelStep = 90;

    void Fields(auto& field) {
        field("content", content);
        field("thumb", thumb);
        field("wheelStep", wheelStep);
    }

    // How far the view is from the top of the content.
    float Offset() const;
    void ScrollTo(float offset);

    void LateUpdate() override { ScrollTo(Offset()); }
    void OnScroll(const PointerEvent& event) override { ScrollTo(Offset() - event.scroll * wheelStep); }
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;

private:
    float Overflow() const;
    void ShowThumb();

    bool isHeldByScrollbar_ = false;
};

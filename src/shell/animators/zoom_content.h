#pragma once

#include "engine/scene/component.h"

// Zooms a large panel around the pointer with the wheel, pans it by dragging, and resets it on a middle click.
class ZoomContent : public Component {
public:
    Handle<Object> target;    // the own object unless given
    float zoomSpeed = 0.01f;  // per wheel notch
    float minZoom = 0.75f;
    float maxZoom = 1.5f;
    float panSpeed = 1;
    float maxOffsetX = 1000;
    float maxOffsetY = 1000;

    void Fields(auto& field) {
        field("target", target);
        field("zoomSpeed", zoomSpeed);
        field("minZoom", minZoom);
        field("maxZoom", maxZoom);
        field("panSpeed", panSpeed);
        field("maxOffsetX", maxOffsetX);
        field("maxOffsetY", maxOffsetY);
    }

    static void Handlers(auto& handler) { handler("ResetPanZoom", &ZoomContent::ResetPanZoom); }

    void ResetPanZoom();

    void Awake() override;
    void OnScroll(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnPointerClick(const PointerEvent& event) override;

protected:
    // Changes the view to which a reset returns. The panel follows, unless the player has panned or zoomed it.
    void SetRestingView(Vec2 position, float zoom);

private:
    Vec2 initialScale_{1, 1};
    Vec2 initialPosition_{0, 0};
};

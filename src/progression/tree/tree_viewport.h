#pragma once

#include "shell/animators/zoom_content.h"

// The window on the tree. Whenever it comes into sight it steps back far enough to show the nodes that can still be
// bought, unless the player has chosen another view. Whatever the tree's size and the zoom, it pans just far enough to
// bring any node to its middle. The target is the object of a TreeCreator that centres its tree.
class TreeViewport : public ZoomContent {
public:
    Vec2 firstNodePlace{0, 0};  // in the window, as long as that hides nothing
    Vec2 margin{0, 0};          // between the window's edges and the centres of the nodes that it frames
    float minRestingZoom = 1;
    float minRestingZoomOnMobile = 1;  // a finger needs larger nodes
    // Below this zoom the level under each node grows, by at most mostLevelGrowth, to stay readable.
    float legibleLevelZoom = 0;
    float mostLevelGrowth = 1;

    void Fields(auto& field) {
        ZoomContent::Fields(field);
        field("firstNodePlace", firstNodePlace);
        field("margin", margin);
        field("minRestingZoom", minRestingZoom);
        field("minRestingZoomOnMobile", minRestingZoomOnMobile);
        field("legibleLevelZoom", legibleLevelZoom);
        field("mostLevelGrowth", mostLevelGrowth);
    }

    void Start() override;
    void LateUpdate() override;
    void OnScroll(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;

private:
    void FrameOpenNodes();
    void KeepLevelsLegible();

    Vec2 reach_{0, 0};      // from the tree's centre to its outermost nodes, unzoomed
    Vec2 firstNode_{0, 0};  // likewise from its centre
    bool wasInSight_ = false;
    float levelsZoom_ = 0;  // the zoom for which the levels were last sized
    float levelScale_ = 0;  // the template's scale of a level
    float levelTop_ = 0;    // and the height of its top edge, which stays where it is
};

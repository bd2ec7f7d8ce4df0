#pragma once

#include "shell/animators/zoom_content.h"

// The window on the tree. Whenever it comes into sight it frames the nodes that can be bought next (or, when none can,
// the outermost owned ones, where the last purchases were), at a zoom that keeps icons and levels readable, unless the
// player has chosen another view. It never shows more than a margin beyond the outermost nodes in sight, so the tree
// fills it, and dragging reaches every node. The target is the object of a TreeCreator that centres its tree.
class TreeViewport : public ZoomContent {
public:
    // Between the window's edges and the centres of the nodes that it frames; also the most that it shows beyond the
    // outermost nodes.
    Vec2 margin{0, 0};
    float groundHeight = 0;  // under the lowest nodes, unzoomed: the trunk and the ground, which the window reaches too
    float restingZoom = 1;   // the opening's zoom, which steps back towards minZoom to frame more of what is on sale
    float zoomOnMobile = 1;  // the one zoom on a phone, where a finger has no wheel
    // Below this zoom the level under each node grows, by at most mostLevelGrowth, to stay readable.
    float legibleLevelZoom = 0;
    float mostLevelGrowth = 1;

    void Fields(auto& field) {
        ZoomContent::Fields(field);
        field("margin", margin);
        field("groundHeight", groundHeight);
        field("restingZoom", restingZoom);
        field("zoomOnMobile", zoomOnMobile);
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
    // The room for node centres inside the window.
    Vec2 Room() const;
    // Where the tree's centre may lie at this zoom, relative to the window's.
    Rect Reach(float zoom) const;
    Vec2 WithinReach(Vec2 position, float zoom) const;
    Vec2 UncutPlace(Vec2 place, Rect allowed, float zoom) const;

    bool wasInSight_ = false;
    float levelsZoom_ = 0;  // the zoom for which the levels were last sized
    float levelScale_ = 0;  // the template's scale of a level
    float levelTop_ = 0;    // and the height of its top edge, which stays where it is
};

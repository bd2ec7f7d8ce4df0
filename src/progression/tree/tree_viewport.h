#pragma once

#include "shell/animators/zoom_content.h"

// The window on the tree. It opens on the first node and, whatever the tree's size and the zoom, pans just far enough
// to bring any node to its middle. The target is the object of a TreeCreator that centres its tree.
class TreeViewport : public ZoomContent {
public:
    Vec2 firstNodePlace{0, 0};  // in the window, when it opens and when it is reset

    void Fields(auto& field) {
        ZoomContent::Fields(field);
        field("firstNodePlace", firstNodePlace);
    }

    void Start() override;
    void OnScroll(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;

private:
    Vec2 reach_{0, 0};  // from the tree's centre to its outermost nodes, unzoomed
};

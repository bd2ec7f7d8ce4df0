#pragma once

#include <optional>
#include <vector>

#include "engine/render/draw_list.h"

// What makes the graph of the TreeCreator on its object a tree: a trunk under the first node, leaves behind every other
// node that is shown and a branch along every link, so that the crown grows with the player's purchases.
class TreeFoliage : public Drawable {
public:
    SpriteRef trunk;
    std::vector<SpriteRef> leaves;  // from back to front; the clumps of one layer merge into one mass
    SpriteRef bark;                 // stretched along a link; as high as a branch is thick
    SpriteRef sprig;                // grows from the middle of a link, along it
    SpriteRef lantern;              // hangs from a few links that have room below them

    void Fields(auto& field) {
        Drawable::Fields(field);
        field("trunk", trunk);
        field("leaves", leaves);
        field("bark", bark);
        field("sprig", sprig);
        field("lantern", lantern);
    }

    void Draw(DrawList& list) override;

private:
    void DrawCrown(DrawList& list, const std::vector<Object*>& nodes);
    Rect CrownReach() const;
    void DrawLantern(DrawList& list, const std::optional<Affine>& hook, const std::vector<Object*>& nodes) const;
    void DrawBranch(DrawList& list, const Object& link, const std::optional<Affine>& middle);
    void FillJoints(DrawList& list, const Object& piece, float zoom);

    // Of the frame being drawn: where the clumps of leaves that can be seen lie, and the middle of each link.
    std::vector<Affine> crowns_;
    std::vector<std::optional<Affine>> middles_;
    std::vector<StripPoint> branch_;
};

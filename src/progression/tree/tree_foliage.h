#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/handle.h"
#include "engine/render/draw_list.h"
#include "engine/ui/image.h"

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
    void OnDisable() override;

private:
    // What the foliage was last drawn from, besides the places of the nodes and of the links' pieces, which it
    // watches: the same nodes and links, shown or not, with as many pieces, and the look of the joints it filled.
    struct Source {
        Handle<Object> object;
        Handle<Object> firstPiece;  // a link's pieces are made again all at once
        std::size_t pieces;
        bool isActive;
    };
    struct Joint {
        Handle<const Image> look;
        Color color;
        SpriteRef sprite;
    };

    static Source SourceOf(Object* object);
    static bool IsTheSame(const Source& source, const Object* object);
    void DrawAnew(DrawList& list, const std::vector<Object*>& nodes, const std::vector<Object*>& links);
    bool IsAsDrawn(const std::vector<Object*>& nodes, const std::vector<Object*>& links) const;
    bool IsSameHierarchy(const std::vector<Object*>& nodes, const std::vector<Object*>& links) const;
    bool IsSameTree(const std::vector<Object*>& nodes, const std::vector<Object*>& links) const;
    void Remember(const std::vector<Object*>& nodes, const std::vector<Object*>& links);
    void WatchPlaces(const std::vector<Object*>& nodes, const std::vector<Object*>& links);
    void Unwatch();
    void DrawCrown(DrawList& list, const std::vector<Object*>& nodes);
    Rect CrownReach() const;
    void DrawLantern(DrawList& list, const std::optional<Affine>& hook, const std::vector<Object*>& nodes) const;
    void DrawBranch(DrawList& list, const Object& link, const std::optional<Affine>& middle);
    void FillJoints(DrawList& list, const Object& piece, float zoom);

    // Of the frame being drawn: where the clumps of leaves that can be seen lie, and the middle of each link.
    std::vector<Affine> crowns_;
    std::vector<std::optional<Affine>> middles_;
    std::vector<StripPoint> branch_;

    // A still tree is drawn as it was: it is a large share of the menu's frame.
    DrawList::Recording drawn_;
    std::vector<Source> sources_;  // the nodes, then the links
    std::vector<Joint> joints_;
    std::vector<Handle<Object>> watched_;
    std::uint64_t placeChanges_ = 0;
    std::uint64_t hierarchyChanges_ = 0;
    Color drawnColor_;
};

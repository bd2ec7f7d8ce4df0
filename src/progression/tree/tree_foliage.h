#pragma once

#include <vector>

#include "engine/render/drawable.h"
#include "engine/render/sprite.h"

// What makes the graph of the TreeCreator on its object a tree: a trunk under the first node and leaves behind every
// other node that is shown, so that the crown grows with the player's purchases.
class TreeFoliage : public Drawable {
public:
    SpriteRef trunk;
    std::vector<SpriteRef> leaves;  // from back to front; the clumps of one layer merge into one mass

    void Fields(auto& field) {
        Drawable::Fields(field);
        field("trunk", trunk);
        field("leaves", leaves);
    }

    void Draw(DrawList& list) override;
};

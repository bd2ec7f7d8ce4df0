#include "progression/tree/tree_foliage.h"

#include "engine/render/draw_list.h"
#include "engine/scene/registry.h"
#include "progression/tree/tree_creator.h"

REGISTER_COMPONENT(TreeFoliage);

void TreeFoliage::Draw(DrawList& list) {
    const Object* parent = Owner().Require<TreeCreator>().nodesParent;
    if (!parent || parent->Children().empty()) return;
    const std::vector<Object*>& nodes = parent->Children();
    for (const SpriteRef clump : leaves) {
        for (std::size_t i = 1; i < nodes.size(); ++i) {
            if (!nodes[i]->IsActiveSelf()) continue;
            const Affine mirroredInTurn{.xAxis = {i % 2 ? 1 : -1, 0}};
            list.AddSprite(clump, nodes[i]->DrawTransform() * mirroredInTurn, color);
        }
    }
    list.AddSprite(trunk, nodes.front()->DrawTransform(), color);
}

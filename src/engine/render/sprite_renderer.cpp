/*
 * Queues its sprite in the draw list, placed by the owner's DrawTransform.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/render/draw_list.h"
#include "engine/scene/registry.h"

REGISTER_COMPONENT(SpriteRenderer);

void SpriteRenderer::Draw(DrawList& list) {
    list.AddSprite(sprite, Owner().DrawTransform(), color, blend);
}

/*
 * Dresses a pooled object as the given bounty and reports its collection to the manager. TakeInfo
 * sets the picture and may start a delayed collection; pointer and delay both end in
 * ClickedOnClickable.
 */
#include "run/field/ground_clickable_selfer.h"

#include "engine/render/sprite_renderer.h"
#include "engine/scene/registry.h"
#include "root/save/player_data.h"
#include "rules/definitions/ground_clickable_info.h"
#include "run/field/ground_clickable_manager.h"
#include "run/monsters/enemy_selfer.h"

REGISTER_COMPONENT(GroundClickableSelfer);

namespace {

constexpr float kLowestBob = 13;
constexpr float kHighestBob = 35;
constexpr float kBobSeconds = 2;
constexpr float kAutoCollectDelay = 0.5f;

}  // namespace

void GroundClickableSelfer::TakeInfo(const GroundClickableInfo& info) {
    Show(info);
    // The object is reused, and a collection still pending from its previous bounty would take the
    // new one too early.
    StopAllRoutines();
    if (PlayerStats().Well_BountiesAutoCollect.IsOn()) StartRoutine(CollectItself());
}

void GroundClickableSelfer::ClickedOnClickable() {
    GroundClickableManager::instance->ClickedOnClickable(Owner().Position());
}

void GroundClickableSelfer::Show(const GroundClickableInfo& info) {
    Object& graphics = Owner().At("GFX");
    SpriteRenderer& renderer = graphics.Require<SpriteRenderer>();
    renderer.sprite = info.icon;
    renderer.order = DrawOrderAt(Owner().Position().y);
    graphics.SetScale(info.size);
    graphics.SetLocalPosition({0, kLowestBob});
    // An earlier bobbing tween left running would move the same graphics as the new one.
    bobbing_.Kill();
    // Rises from 13 to 35 in 2 seconds, then falls back in 2, without end.
    bobbing_ = Tween::LocalMoveY(graphics, kHighestBob, kBobSeconds)
                   .SetEase(Ease::InOutQuad)
                   .SetLoops(kLoopForever, LoopType::Yoyo);
}

Routine GroundClickableSelfer::CollectItself() {
    co_await Seconds(kAutoCollectDelay);
    ClickedOnClickable();
}

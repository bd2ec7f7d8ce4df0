#pragma once

#include <vector>

#include "engine/core/records.h"
#include "engine/scene/singleton.h"
#include "rules/stats/damage_data.h"
#include "run/attacks/mouse_attack.h"

class EnemySelfer;
struct ProjectileInfo;

// The basic weapon: the area that follows the pointer and strikes on its own timer, and the idle areas like it that
// appear on monsters.
class MouseAttacker : public Singleton<MouseAttacker> {
public:
    // The radius that a ring shows at scale 1, in world units.
    static constexpr float SizeToGameUnitRatio = 60;

    Handle<Object> MouseIndicator, FullSizeTransform, ExpanderTransform;
    Ref<ProjectileInfo> mouseProjectile, mouseRagedProjectile;
    Color RagedFullSizeColor, RagedExpanderColor;

    void Fields(auto& field) {
        field("MouseIndicator", MouseIndicator);
        field("FullSizeTransform", FullSizeTransform);
        field("ExpanderTransform", ExpanderTransform);
        field("mouseProjectile", mouseProjectile);
        field("mouseRagedProjectile", mouseRagedProjectile);
        field("RagedFullSizeColor", RagedFullSizeColor);
        field("RagedExpanderColor", RagedExpanderColor);
    }

    // The pointer's own area, then this run's idle areas.
    std::vector<MouseAttack> MouseAttacks;
    float FullSizeValue = 0;  // the scale of a calm ring
    // Volleys of this run: the more there have been, the fewer are heard.
    int HowManyTimesHitSoundPlayed = 0;

    void AwakeMe();
    void Update() override;

    void StartRun();
    void EndRun();

    void ChangeMouseSize(int index);
    // On the first stages, a strike that is nearly charged may land after the run's time is up.
    bool IsForgiveTimer() const;

    void LaunchNewMouseAttack(Vec2 Position);
    void RemoveAMouseAttack(int index);

private:
    // All that is decided at the moment an area strikes, and holds for each monster that it hits.
    struct Strike {
        std::vector<Handle<EnemySelfer>> targets;
        DamageData hit;
        bool isRaged = false;
        bool isTwice = false;
        bool isShowEffect = false;
        bool isForceSound = false;
    };

    void FollowPointer();
    void LaunchIdleAreasOnTimer();
    void MouseAttackFunction(int index);
    void RollRage(int index);
    void SetRaged(MouseAttack& area, bool isRaged) const;

    Strike BeginStrike(int index) const;
    Routine DealDamage(Strike strike);
    Routine TwiceHit(Handle<EnemySelfer> enemy, DamageData dd, bool isShowEffect, bool isForceSound);
    // False when there is nobody to fire at.
    bool FireVolley(const EnemySelfer& from, bool isRaged);
    bool isPlayHitSound() const;

    Color defaultFullSizeColor_, defaultExpanderColor_;
    float idleLaunchTimer_ = 0;
};

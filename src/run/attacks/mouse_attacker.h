#pragma once

#include <vector>

#include "engine/core/records.h"
#include "engine/scene/singleton.h"
#include "rules/definitions/projectile_info.h"
#include "rules/stats/damage_data.h"
#include "run/attacks/mouse_attack.h"

class EnemySelfer;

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
    static constexpr int kPointerArea = 0;

    // All that is decided at the moment an area strikes, and holds for each monster that it hits.
    struct Strike {
        std::vector<Handle<EnemySelfer>> targets;
        bool isRaged = false;
        bool isTwice = false;
        DamageData hit;
        bool isShowEffect = false;
        bool isForceSound = false;
        int volleys = 0;  // fired so far
    };

    int LastArea() const { return static_cast<int>(MouseAttacks.size()) - 1; }
    void FollowPointer();
    void LaunchIdleAreasOnTimer();
    void MouseAttackFunction(int index);
    // True when the area is due to strike; its charge then begins again.
    bool Charge(MouseAttack& area) const;
    void RollRage(int index);
    void SetRaged(MouseAttack& area, bool isRaged) const;

    Strike BeginStrike(int index) const;
    Routine DealDamage(Strike strike);
    void HitTarget(EnemySelfer* enemy, const Strike& strike);
    Routine TwiceHit(Handle<EnemySelfer> enemy, DamageData dd, bool isShowEffect, bool isForceSound);
    bool TryFireVolley(const EnemySelfer* from, Strike& strike);
    void FireVolley(Vec2 from, Vec2 target, bool isRaged) const;
    bool isPlayHitSound() const;

    Color defaultFullSizeColor_, defaultExpanderColor_;
    float idleLaunchTimer_ = 0;
};

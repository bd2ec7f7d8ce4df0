#pragma once

#include "engine/core/records.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "rules/definitions/tower_info.h"

class SpriteRenderer;

// One pooled tower: an outline with a build button until it is built, and from then on an attacker.
class TowerSelfer : public Component {
public:
    Ref<TowerInfo> myInfo;

    void Fields(auto& field) { field("myInfo", myInfo); }
    static void Handlers(auto& handler) { handler("BuildTower", &TowerSelfer::BuildTower); }

    // These start afresh with each placing.
    float AttackTimer = 0;
    int ProjectilesFired = 0;
    int KillsByThisTower = 0;
    bool isBuilt = false;

    void TakeInfo();
    void BuildTower();
    void RegisterKill(int amount);
    // Seconds between attacks, which its kills shorten.
    float AttackInterval() const;

    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    void SetBuilt(bool isNowBuilt);
    bool IsSpent() const;
    void AttackFunction();

    void Shoot();
    void ShootAoE(Vec2 origin);
    void ShootCircle(Vec2 origin);
    void ShootGold(Vec2 origin);
    void ShootPierce(Vec2 origin);
    void ShootQuick(Vec2 origin);
    void RaiseFiringDust() const;
    void FireOne(Vec2 from, Vec2 target);
    void FireRing(Vec2 center, int count);

    Handle<SpriteRenderer> towerRenderer_;
    Handle<Object> firePoint_, myGFXTrans_, buildCanvas_, highlightGO_;
    Color originalColor_;
    Vec2 originalScale_{1, 1};
    Tween attack_;
};

// Marks the projectiles that circle a tower.
class TowerCircleProjectileSelfer : public Component {};

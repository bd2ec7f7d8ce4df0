#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "engine/core/signal.h"
#include "engine/scene/object.h"
#include "engine/tween/tween.h"
#include "rules/definitions/enemy_info.h"
#include "rules/stats/damage_data.h"
#include "rules/stats/enemy_stats_data.h"
#include "run/monsters/monster_health_bar.h"

class Drawable;
class RigidBody;
class Skeleton;
class SpriteRenderer;

NAMED_ENUM(Animations, idle, attack, death, hurt, walk);

// The order of a creature on the field: the lower it stands, the further in front.
inline int DrawOrderAt(float y) {
    return RoundToInt(y * -10);
}

// One pooled monster: it walks, takes every hit of the game, and on dying sets off all that a kill brings.
class EnemySelfer : public Component {
public:
    EnemyType enemyType = EnemyType::Slime;
    bool isBoss = false;
    float movementSpeed = 0;  // world units a second
    MonsterHealthBar MyHealthBar;
    SpriteRef NormalOreSprite, RichOreSprite;
    std::string DeathEffect;  // a pool key

    void Fields(auto& field) {
        field("enemyType", enemyType);
        field("isBoss", isBoss);
        field("movementSpeed", movementSpeed);
        field("MyHealthBar", MyHealthBar);
        field("NormalOreSprite", NormalOreSprite);
        field("RichOreSprite", RichOreSprite);
        field("DeathEffect", DeathEffect);
    }

    EnemyStatsData myStats;
    int EnemyHashcode = 0;  // its key in the registry, the same in each of the object's lives
    int SkinID = 0;
    bool isDead = false;  // from the moment it starts dying
    bool isMoving = false;
    bool isStopUntillNextRun = false;  // takes no more walk orders in this life
    Vec2 PosToMoveToward{};
    Signal<int> OnDeath;  // with the EnemyHashcode

    bool isDebuffed_DamageTaken = false;
    bool isDebuffed_GoldDropped = false;
    bool isDebuffed_CallsSkill = false;
    bool isDebuffed_SpawnShiny = false;
    bool isCountedAsDebuffed = false;

    Handle<RigidBody> MyRB;
    Handle<Collider> MyCol;
    Handle<Object> MyGFXTrans, MyCenterTrans, MyGroundTrans;

    // Hits on all monsters in this run: the more there have been, the fewer are heard.
    static inline int HowManyTimesHitSoundPlayed = 0;

    // Begins a life, each time the object comes out of the pool.
    void TakeInfo();
    void ChangeSkin(int id);
    void Update() override;

    // The point to aim at, or the point it stands on.
    Vec2 GetPosition(bool isRandomize, bool isGround) const;
    Vec2 GroundPosition() const { return Owner().Position(); }
    bool isFullHealth() const { return myStats.CurrentHealth() >= myStats.Health.Value(); }
    float GetHealthPercentage() const;

    // A kill may spawn monsters, deal further hits and end the run before this returns.
    void TakeDamage(const DamageData& DataOfDamage, bool isOriginalHit, bool isMouseAttack, bool isForceSound);
    // `additionalInfo` is the source of the killing hit. A forced death is no kill: it goes straight back to the pool.
    void StartedDying(std::string_view additionalInfo, bool isForce);
    void DeathAnimationFinished(bool isForce, bool isDestroy);

    // One debuff a life. A name that is not a debuff's does nothing but use that one up.
    void AddDebuff(std::string_view debuffName);

    void ChangeAnimation(Animations AnimationName, bool IsLoop);
    // To be started on this monster.
    Routine MoveStopEnemy(bool isMove, Vec2 PosToMove, float WaitTime);
    void ForceStop(float stopDuration);

private:
    void CacheParts();
    void ResetValues(bool IsResetStats);
    void PopIn();
    void RestDrawing();
    void RefreshDrawOrder();
    void RemoveAllDebuffs();

    bool CanPlay(Animations animation) const;
    void OnAnimationEvent(std::string_view eventName);
    void OnAnimationComplete(std::string_view animationName);
    void Flinch();

    void StartWalking(Vec2 target);
    void StopWalking();
    bool HasArrived() const;

    // The damage that is left over when the hit kills.
    std::optional<double> ReceiveHit(const DamageData& hit, bool canHitTwice, bool isForceSound);
    double LoseHealth(double amount, bool isForceSound);
    void RollInstantKill();
    void RollTwiceHit(const DamageData& hit);
    void RollDebuffOnHit();
    bool DieUnlessOverloaded(std::string_view source);
    EnemySelfer* OverkillTarget(double excess) const;
    EnemySelfer* RandomOtherEnemy() const;

    void StopLiving();
    void RollSkills(bool isArcherKill);
    void FireArcherSpecials();
    void ShowDeath();
    void PlayDeathSoundDelayed();
    void StartSmallSizing();

    Handle<Drawable> drawing_;
    Handle<Skeleton> monsterAnimator_;    // every kind but the ore
    Handle<SpriteRenderer> oreRenderer_;  // the ore
    std::array<Handle<Object>, 4> debuffEffects_;
    std::string walkSoundName_, deathSoundName_;

    Vec2 baseGFXScale_{1, 1};
    Tween smallSizing_;
    Tween swell_, shake_;  // of the drawing
    std::optional<Animations> currentAnimation_;
    bool isDoingHurtAnimation_ = false;
    double nextHurtAllowedAt_ = 0;
    std::optional<std::string> postponedKillSource_;
};

inline bool IsAlive(const EnemySelfer* enemy) {
    return enemy && !enemy->isDead;
}

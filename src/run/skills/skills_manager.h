#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/scene/singleton.h"

class EnemySelfer;
struct ProjectileInfo;

// Carries out every cast of a run. A skill projectile's name picks its routine, and any number of those run at once.
class SkillsManager : public Singleton<SkillsManager> {
public:
    float AboveYPos = 600;                  // how far above its target a falling projectile starts
    float waitTimeBetweenTriggers = 0.37f;  // seconds between the casts of a repeated cast
    int callChainSFXEveryXChain = 2;

    void Fields(auto& field) {
        field("AboveYPos", AboveYPos);
        field("waitTimeBetweenTriggers", waitTimeBetweenTriggers);
        field("callChainSFXEveryXChain", callChainSFXEveryXChain);
    }

    void AwakeMe();
    // Nothing is kept for a run: casts that are under way at its end finish their few steps.
    void StartRun() {}
    void EndRun() {}

    // The cast is counted even when it finds no target.
    void CallSkill(const ProjectileInfo* projInfo, EnemySelfer* enemy, Vec2 triggerPosition, bool allowForNearestEnemy);
    void CallSkillOnRandomEnemy(const ProjectileInfo* projInfo);
    // The special projectile of the skill of that name, on a random monster, with a chance in percent.
    void RollSpecialOf(std::string_view skillName, float chance);

    // These two are to be started on this manager.
    Routine CallSkill_MultipleTimes(const ProjectileInfo* projInfo, Handle<EnemySelfer> enemy, Vec2 triggerPosition,
                                    int howmanyTriggers);
    Routine GenericChainSkill(const ProjectileInfo* projInfo, Handle<EnemySelfer> TargetEnemy);

private:
    using Enemies = std::vector<Handle<EnemySelfer>>;
    using SkillRoutine = Routine (SkillsManager::*)(const ProjectileInfo*, Handle<EnemySelfer>);

    // What belongs to one skill projectile's name.
    struct Skill {
        SkillRoutine routine;
        std::string effectKey, chainLineKey, soundKey;
    };

    static SkillRoutine RoutineOf(std::string_view name);

    // chain_skills.cpp
    Routine ProcessChainBranch(bool isFirst, const ProjectileInfo* projInfo, Handle<EnemySelfer> startEnemy,
                               int remainingChains, float chainDistance, std::vector<int> excludedEnemies);
    void StrikeLink(const ProjectileInfo* projInfo, EnemySelfer& enemy, bool isFirstBranch);
    bool ShowLinkEffect(const ProjectileInfo* projInfo, const EnemySelfer& enemy, bool isForced) const;
    void ShowChainLine(const ProjectileInfo* projInfo, const EnemySelfer& from, const EnemySelfer& to) const;
    void PlayLinkSound(const ProjectileInfo* projInfo, int link) const;
    Routine Drain(const ProjectileInfo* projInfo, Enemies victims);

    // area_skills.cpp
    Routine GenericSingleSkill(const ProjectileInfo* projInfo, Handle<EnemySelfer> TargetEnemy);
    Routine VampireExp_CallProjectiles(const ProjectileInfo* projInfo, int ExcludeEnemy, Vec2 Pos);
    Routine KnightAoESlash(const ProjectileInfo* projInfo, Handle<EnemySelfer> TargetEnemy);
    Object* ShowAreaEffect(const ProjectileInfo* projInfo, Vec2 center, float seconds, float scale) const;

    // launched_skills.cpp
    Routine RainOfArrows(const ProjectileInfo* projInfo, Handle<EnemySelfer> TargetEnemy);
    Routine Spear(const ProjectileInfo* projInfo, Handle<EnemySelfer> TargetEnemy);
    Routine Meteor(const ProjectileInfo* projInfo, Handle<EnemySelfer> TargetEnemy);
    Routine Dragon(const ProjectileInfo* projInfo, Handle<EnemySelfer> TargetEnemy);
    Routine Toxin(const ProjectileInfo* projInfo, Handle<EnemySelfer> TargetEnemy);
    Routine IceShard(const ProjectileInfo* projInfo, Handle<EnemySelfer> TargetEnemy);
    Routine Shuriken(const ProjectileInfo* projInfo, Handle<EnemySelfer> TargetEnemy);
    Vec2 PointAbove(Vec2 impact, int spread) const;

    const ProjectileInfo* VampireExpBat_Projectile = nullptr;
    std::unordered_map<const ProjectileInfo*, Skill> skills_;
};

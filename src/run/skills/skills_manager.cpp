/*
 * Turns a request to cast a projectile into a running routine. AwakeMe matches the names of the
 * projectile records to routines once and stores the result by record; CallSkill then looks the
 * record up, settles on a living monster and starts the routine. The other ways to cast here, on a
 * random monster, by chance or several times over, all end in CallSkill, so the count of casts and
 * the test for a started run sit in one place.
 */
#include "run/skills/skills_manager.h"

#include "engine/scene/registry.h"
#include "root/helpers/chance.h"
#include "root/helpers/saturating.h"
#include "root/save/player_data.h"
#include "rules/database_manager.h"
#include "rules/definition_checks.h"
#include "rules/projectile_names.h"
#include "run/monsters/enemies_manager.h"
#include "run/monsters/enemy_selfer.h"
#include "run/run_manager.h"
#include "run/skills/skill_rules.h"

REGISTER_COMPONENT(SkillsManager);

using namespace ProjectileNames;
using namespace SkillRules;

namespace {

constexpr float kNearestEnemyReach = 150;
constexpr const char* kBatName = "VampireExpBat_Projectile";
constexpr const char* kSkillsWithProcs[] = {"LightningChain", "RainOfArrows", "KnightSlash", "VampireExplosion"};

}  // namespace

// A name without a routine gives nullptr, and AwakeMe leaves that projectile out. The search is
// linear, which is enough because it runs at startup and not per cast.
SkillsManager::SkillRoutine SkillsManager::RoutineOf(std::string_view name) {
    static constexpr std::pair<std::string_view, SkillRoutine> kRoutines[] = {
        {kLightningChain, &SkillsManager::GenericChainSkill},
        {kBloodDrain, &SkillsManager::GenericChainSkill},
        {kLightningStrike, &SkillsManager::GenericSingleSkill},
        {kVampireExplosion, &SkillsManager::GenericSingleSkill},
        {kAreaSlash, &SkillsManager::KnightAoESlash},
        {kSpear, &SkillsManager::Spear},
        {kRainOfArrows, &SkillsManager::RainOfArrows},
        {"Fire1_Projectile_Meteor", &SkillsManager::Meteor},
        {kDragon, &SkillsManager::Dragon},
        {"Archer_Poison", &SkillsManager::Toxin},
        {"Archer_Ice", &SkillsManager::IceShard},
        {"Ninja1_Projectile_Shuriken", &SkillsManager::Shuriken},
    };
    for (const auto& [skillName, routine] : kRoutines) {
        if (skillName == name) return routine;
    }
    return nullptr;
}

void SkillsManager::AwakeMe() {
    if (!RegisterInstance()) return;
    // These names are written in code, so they are checked against the database at startup and not
    // first when a cast needs them.
    for (const char* skill : kSkillsWithProcs)
        RequireRecord(DatabaseManager::SkillDetailDict, "SkillDetailInfos", skill);
    RequireRecord(DatabaseManager::ProjectileDict, "ProjectileInfos", kBatName);
    VampireExpBat_Projectile = DatabaseManager::ProjectileDict[kBatName];
    for (const ProjectileInfo* info : DatabaseManager::ProjectileList) {
        const std::string& name = info->functionName;
        const SkillRoutine routine = RoutineOf(name);
        // The key is the record's address, so callers must pass the database's own record; a copy
        // would not be found. The strings are joined here once, such as "Archer_IcemainSkill", to
        // spare each cast the work.
        if (routine) skills_[info] = {routine, name + "mainSkill", name + "chainEffect", name + "FireSoundSkill"};
    }
}

void SkillsManager::CallSkill(const ProjectileInfo* projInfo, EnemySelfer* enemy, Vec2 triggerPosition,
                              bool allowForNearestEnemy) {
    if (!IsRunStarted()) return;
    SaturatingAdd(Player().TotalSkillsCast_CurrentRun);
    // A given monster that is alive is kept, however far it is from the position. The search only
    // replaces a missing or dead one.
    if (!IsAlive(enemy) && allowForNearestEnemy) {
        enemy = EnemiesManager::instance->GetNearestEnemy(triggerPosition, kNearestEnemyReach, {}, true);
    }
    const auto skill = skills_.find(projInfo);
    // The search may have found nobody, so life is tested again. A projectile without a routine
    // starts nothing, though its cast has been counted.
    if (IsAlive(enemy) && skill != skills_.end()) StartRoutine((this->*skill->second.routine)(projInfo, enemy));
}

void SkillsManager::CallSkillOnRandomEnemy(const ProjectileInfo* projInfo) {
    // The position only matters if no living monster is drawn: the search then runs around the
    // origin.
    CallSkill(projInfo, EnemiesManager::instance->GetRandomEnemy(), {0, 0}, true);
}

void SkillsManager::RollSpecialOf(std::string_view skillName, float chance) {
    // The roll comes first, so a failed one costs no lookup.
    if (!FunctionsNeeded::IsHappened(chance)) return;
    CallSkillOnRandomEnemy(DatabaseManager::SkillDetailDict[skillName]->SpecialProjectile);
}

Routine SkillsManager::CallSkill_MultipleTimes(const ProjectileInfo* projInfo, Handle<EnemySelfer> enemy,
                                               Vec2 triggerPosition, int howmanyTriggers) {
    for (int cast = 1; cast <= howmanyTriggers && IsRunStarted(); ++cast) {
        // The monster is handed over anew on each pass, and CallSkill tests it again, so one that
        // died during the wait is replaced by the nearest to the position.
        CallSkill(projInfo, enemy, triggerPosition, true);
        // There is no wait after the last cast: three casts take two waits, 0.74 seconds at the
        // default. The run is tested again because the cast itself may have ended it.
        if (cast == howmanyTriggers || !IsRunStarted()) break;
        co_await Seconds(waitTimeBetweenTriggers);
    }
}

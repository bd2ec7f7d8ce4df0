/*
 * Runs a countdown during a run and, when it expires, rolls for a marked circle whose monsters
 * receive one debuff. StartRun must come first: it builds the weight table that Update, the area
 * code and the single-monster draw read. A roll that misses raises the bonus for the next one, and
 * a roll that hits clears it. On a hit, control passes from the debuff draw to the choice of a
 * centre, then to the visual, the debuffs and the run timer.
 */
#include "run/field/debuff_manager.h"

#include "engine/scene/registry.h"
#include "root/helpers/chance.h"
#include "root/helpers/saturating.h"
#include "root/save/player_data.h"
#include "rules/balance.h"
#include "run/monsters/enemies_manager.h"
#include "run/monsters/enemy_selfer.h"
#include "run/run_manager.h"
#include "run/services/fx_manager.h"

REGISTER_COMPONENT(DebuffManager);

namespace {

constexpr const char* kDamageTaken = "DebuffFX_DamageTaken";
constexpr const char* kGoldDropped = "DebuffFX_GoldDropped";
constexpr const char* kCallsSkill = "DebuffFX_CallsSkill";
constexpr const char* kSpawnShiny = "DebuffFX_SpawnShiny";

// A debuff enters the run's table with this weight only if the player stat that isAvailable points
// to is on.
struct BaseChance {
    const char* name;
    float weight;
    StatsInt PlayerStatsData::*isAvailable;
};
// The weights are relative, not percentages: with these three alone, damage taken comes up 200
// times in 390, about 51%. The shiny debuff has no row because its weight depends on the sum of
// the others.
constexpr BaseChance kDebuffChances_Base[] = {
    {kDamageTaken, 200, &PlayerStatsData::Debuff_DamageTaken_CanBeFoundInRun},
    {kGoldDropped, 150, &PlayerStatsData::Debuff_GoldDropped_CanBeFoundInRun},
    {kCallsSkill, 40, &PlayerStatsData::Debuff_CallSkills_CanBeFoundInRun},
};

// The rows must stay in ascending order of upToChance, because the first one that fits wins.
struct MissBonus {
    float upToChance;
    float points;
};
constexpr MissBonus kMissBonuses[] = {{20, 5}, {40, 3}, {60, 2}};
constexpr float kFirstCheckBonus = 50;

constexpr int kLastAlwaysDenseStage = 10;
constexpr int kDenseSearchPoints = 100;
constexpr int kCandidatesPerPoint = 10;
constexpr float kAreaSeconds = 1.5f;

// The limits are inclusive: a chance of 20 earns 5 points, 20.5 earns 3, and anything above 60
// earns none.
float BonusForMissing(float chance) {
    for (const auto& [upToChance, points] : kMissBonuses) {
        if (chance <= upToChance) return points;
    }
    return 0;
}

void ShowArea(const std::string& debuff, Vec2 center, float radius) {
    FXManager& effects = *FXManager::instance;
    // A radius of 260 world units, for example, shows the effect at scale 2.
    const Vec2 scale(radius / DebuffManager::SizeToGameUnitRatio);
    if (effects.SpawnGFX(debuff + "_Area", center, kAreaSeconds, scale, 0, false))
        effects.PlaySound("Debuff_FireSound", true);
}

}  // namespace

void DebuffManager::AwakeMe() {
    RegisterInstance();
}

void DebuffManager::StartRun() {
    DebuffTimer = Balance::BaseDebuffCheckEverySecond;
    UnluckyProtectionTotalForDebuffs = kFirstCheckBonus;
    // The table must be rebuilt before the next line looks in it. When the damage debuff is in it,
    // the first check of the run is certain to hit; otherwise that check relies on the 50 bonus
    // points.
    WeighAvailableDebuffs();
    if (DebuffChances.ContainsKey(kDamageTaken)) isJustUnlockedDebuff = true;
}

void DebuffManager::WeighAvailableDebuffs() {
    // Starts from empty so that nothing from the previous run's stats stays in the table.
    DebuffChances = {};
    float total = 0;
    for (const auto& [name, weight, isAvailable] : kDebuffChances_Base) {
        if (!(PlayerStats().*isAvailable).IsOn()) continue;
        DebuffChances.Add(name, weight);
        total += weight;
    }
    // Solves w / (total + w) = 1.1% for w, so this has to follow the loop that sums the others.
    // With all three present, w = 390 / (100 / 1.1 - 1), about 4.34, and 4.34 / 394.34 is 1.1%.
    if (PlayerStats().Debuff_SpawnShiny_CanBeFoundInRun.IsOn())
        DebuffChances.Add(kSpawnShiny, total / (100 / ShinyDebuffChance_BasePercentage - 1));
}

void DebuffManager::Update() {
    // The countdown stands still outside a run and while no debuff is available.
    if (!IsRunStarted() || DebuffChances.Count() == 0) return;
    DebuffTimer -= Time::deltaTime;
    if (DebuffTimer > 0) return;
    DebuffTimer = Balance::BaseDebuffCheckEverySecond;
    CheckForArea();
}

void DebuffManager::CheckForArea() {
    const float chance = PlayerStats().ChanceToSpawnDebuff.Value();
    // The bonus adds to the stat. With a chance of 10, the checks after a hit roll at 10, 15, 20
    // and so on until one hits.
    if (FunctionsNeeded::IsHappened(chance + UnluckyProtectionTotalForDebuffs) || isJustUnlockedDebuff) {
        isJustUnlockedDebuff = false;
        ApplyRandomDebuffOnRandomArea();
        UnluckyProtectionTotalForDebuffs = 0;
    } else {
        // Looks up the bare stat, not the raised chance, so the step stays the same through a
        // streak of misses.
        UnluckyProtectionTotalForDebuffs += BonusForMissing(chance);
    }
}

void DebuffManager::ApplyRandomDebuffOnEnemy(EnemySelfer* enemy) {
    if (IsAlive(enemy)) enemy->AddDebuff(FunctionsNeeded::GetARandomFromDict_Normal(DebuffChances));
}

void DebuffManager::ApplyDebuffOnEnemy(EnemySelfer* enemy, std::string_view debuffName) {
    if (enemy) enemy->AddDebuff(debuffName);
}

// One draw serves the whole circle, so its monsters share a debuff. With no monster on the field
// it returns before anything is counted, shown or applied.
void DebuffManager::ApplyRandomDebuffOnRandomArea() {
    const std::string debuff = FunctionsNeeded::GetARandomFromDict_Normal(DebuffChances);
    const EnemySelfer* anchor = EnemiesManager::instance->GetRandomEnemy();
    if (!anchor) return;
    SaturatingAdd(Player().TotalAreaMarksApplied_CurrentRun);
    // The stat is in game units, while the circle query and the visual both take world units.
    const float radius = PlayerStats().DebuffRadius.Value() * Balance::OneGameUnitToWorldUnit;
    const Vec2 center = ChooseAreaCenter(*anchor, radius);
    ShowArea(debuff, center, radius);
    const std::vector<EnemySelfer*> covered = EnemiesManager::instance->GetEnemiesInCircle(center, radius, -1);
    for (EnemySelfer* enemy : covered) enemy->AddDebuff(debuff);
    const float secondsEach = PlayerStats().TimeGainedWheneverAMonsterIsDebuffed.Value();
    // The time grows with the number of monsters covered: 0.1 seconds each and 12 monsters change
    // the timer by 1.2.
    RunManager::instance->ChangeTimer(secondsEach * static_cast<float>(covered.size()));
}

Vec2 DebuffManager::ChooseAreaCenter(const EnemySelfer& anchor, float radius) const {
    // Up to and including stage 10 the densest place is chosen whatever the roll says; later it
    // depends on the roll, and a miss centres the circle on the anchor.
    const bool isDense = FunctionsNeeded::IsHappened(PlayerStats().ChanceForDebuffToTargetDenseAreas.Value()) ||
                         Player().MonstersLevel <= kLastAlwaysDenseStage;
    return isDense ? GetDensePosition(radius) : anchor.GetPosition(true, false);
}

Vec2 DebuffManager::GetDensePosition(float radius) const {
    const EnemiesManager& enemies = *EnemiesManager::instance;
    // Monsters' own positions join the sampled points below. One circle query runs per candidate,
    // so raising the sample constants makes this search dearer.
    std::vector<Vec2> candidates = enemies.SampleEvenlySpacedPointsInTrapezoid(kDenseSearchPoints, kCandidatesPerPoint);
    for (const auto& [key, enemy] : enemies.AliveEnemies_Selfers) candidates.push_back(enemy->GroundPosition());
    Vec2 densest{0, 0};
    std::size_t most = 0;
    for (const Vec2& candidate : candidates) {
        const std::size_t count = enemies.GetEnemiesInCircle(candidate, radius, -1).size();
        // Ties keep the earlier candidate, so a sampled point is preferred to a monster's position
        // that covers equally many.
        if (count <= most) continue;
        most = count;
        densest = candidate;
    }
    return densest;
}

// A name that matches none of the four gives white.
Color DebuffManager::GetDebuffColor(std::string_view debuffName) const {
    if (debuffName == kDamageTaken) return DamageTakenDebuffColor;
    if (debuffName == kGoldDropped) return GoldDroppedDebuffColor;
    if (debuffName == kCallsSkill) return CallsSkillDebuffColor;
    if (debuffName == kSpawnShiny) return SpawnShinyDebuffColor;
    return kWhite;
}

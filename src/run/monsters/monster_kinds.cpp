/*
 * Picks the kind of each new monster and keeps a list of the kinds in the current run. ChooseKind
 * takes from the purchased queue, then from the kinds carried over, then a showcase of something
 * just unlocked, and only then rolls the special chances; boss and treasure runs may replace the
 * result. What it picks is recorded until ForgetKind removes it, and CarryKindsOver hands the rest
 * to the next run. Penalties and showcase flags live in the player's data, so choosing a kind
 * changes that data too.
 */
#include "run/monsters/monster_kinds.h"

#include "engine/core/random.h"
#include "root/helpers/chance.h"
#include "root/save/player_data.h"
#include "rules/database_manager.h"
#include "run/run_manager.h"

namespace {

using FunctionsNeeded::IsHappened;
using Force = ForceMonsterSpawnType;

constexpr MonsterKind kSlime{EnemyType::Slime};
constexpr MonsterKind kTreasureChest{EnemyType::TreasureChest};
constexpr MonsterKind kGhost{EnemyType::Ghost, 5};
constexpr MonsterKind kOre{EnemyType::Ore};
constexpr MonsterKind kRichOre{EnemyType::Ore, 1};

constexpr int kMonstersPerPurchase = 3;
constexpr int kWaveMonstersBeforeShowcase = 10;
constexpr float kChanceOfBossSkin = 30;
constexpr int kBossSkinCount = 11;

// Each spawn of a special kind multiplies its penalty, which dampens its chance down to a floor.
struct SpecialKind {
    Force type;  // its name is the key of its chance and its penalty
    float SpecialMonstersPenaltyMultiplier;
    float SpecialMonstersPenaltyMultiplierMinimum;
    StatsFloat PlayerStatsData::*chance;
};

constexpr SpecialKind kSpecialKinds[] = {
    {Force::TreasureChest, 0.9f, 0.45f, &PlayerStatsData::TreasureChance},
    {Force::Shiny, 0.94f, 0.6f, &PlayerStatsData::ShinyChance},
    {Force::Ghost, 0.93f, 0.45f, &PlayerStatsData::GhostChance},
    {Force::Ore, 0.93f, 0.65f, &PlayerStatsData::OreChance},
    {Force::Armored, 0.93f, 0.65f, &PlayerStatsData::ArmoredChance},
};

bool CanAppear(Force special) {
    const UnlockableSystemsBool& unlocked = Player().UnlockedSystems;
    switch (special) {
        case Force::TreasureChest: return unlocked[UnlockableSystems::TreasureChest];
        case Force::Shiny: return unlocked[UnlockableSystems::Shiny] && !ShinyPicks::IsAllShinyMaxLevel(true);
        case Force::Ghost: return unlocked[UnlockableSystems::Heroes];
        case Force::Ore: return unlocked[UnlockableSystems::Gems];
        // Only Armored gets here from the table: it needs a level beyond the last one before the
        // boss.
        default: return Player().MonstersLevel > Balance::MaxMonstersLevelInGameBeforeBoss;
    }
}

float Damping(const SpecialKind& special) {
    const playerData& player = Player();
    // The last stage is played for long and never cleared, so nothing would lift its penalties.
    if (player.MonstersLevel == Balance::MaxMonstersLevelInGameBeforeBoss && !player.isFinishedTheGame) return 1;
    // Only the value read is held at the floor; the stored penalty goes on shrinking. From 1,
    // eight shinies leave 0.94^8 = 0.61, and the ninth gives 0.57, which is read as 0.6.
    return std::max(player.SpecialMonstersPenalty[EnumName(special.type)],
                    special.SpecialMonstersPenaltyMultiplierMinimum);
}

MonsterKind Penalised(Force type, MonsterKind kind) {
    // The result of the search is used unchecked, so the type must have a row in kSpecialKinds;
    // Random has none.
    const SpecialKind& special = *std::ranges::find(kSpecialKinds, type, &SpecialKind::type);
    Player().SpecialMonstersPenalty[EnumName(type)] *= special.SpecialMonstersPenaltyMultiplier;
    return kind;
}

MonsterKind TakeRandom(std::vector<MonsterKind>& kinds) {
    const MonsterKind kind = MyExtensions::GetOneRandom(kinds);
    // Removes one entry equal to the pick. Equal entries are interchangeable, so it does not
    // matter which of them goes. The callers make sure that the list is not empty.
    kinds.erase(std::ranges::find(kinds, kind));
    return kind;
}

MonsterKind SlimeAs(const ShinyInfo* shiny) {
    // A null shiny gives skin 0, the same kind as kSlime.
    return {EnemyType::Slime, shiny ? shiny->SkinID : 0};
}

const ShinyInfo* FirstSlimeShiny() {
    for (const ShinyInfo* shiny : DatabaseManager::ShinyList) {
        if (shiny->isSlimeShiny && shiny->OrderOfAppearance == 0) return shiny;
    }
    return nullptr;
}

// At its normal size, a boss slime would come back as the shiny that has its skin's number.
MonsterKind AsCarriedOver(MonsterKind kind) {
    return kind.isBoss && kind.type == EnemyType::Slime ? kSlime : MonsterKind{kind.type, kind.skin};
}

MonsterKind RollBossSlime() {
    return {EnemyType::Slime, IsHappened(kChanceOfBossSkin) ? Random::Range(0, kBossSkinCount) : 0, true};
}

}  // namespace

const std::string& MonsterKind::PoolKey() const {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The enum's value is the index, which needs the values to run from 0 without gaps and
    // in the order of EnumValues. A boss slime gets "Slime_Boss_Prefab".
    static const auto keys = [] {
        std::vector<std::array<std::string, 2>> byType;
        for (const EnemyType each : EnumValues<EnemyType>()) {
            const std::string name(EnumName(each));
            byType.push_back({name + "_Normal_Prefab", name + "_Boss_Prefab"});
        }
        return byType;
    }();
    return keys[static_cast<int>(type)][isBoss];
}

void MonsterKinds::AddAForcedSpawnEnemy_FromAzrar(Force forceMonsterSpawnType) {
    std::vector<MonsterKind>& queue = ForcedSpawnEnemies_FromAzrar;
    // A ghost is queued once and as a boss; the kinds below come in threes.
    if (forceMonsterSpawnType == Force::Ghost) return queue.push_back({kGhost.type, kGhost.skin, true});
    for (int i = 0; i < kMonstersPerPurchase; ++i) {
        // The skin is rolled inside the loop, so the three may differ.
        if (forceMonsterSpawnType == Force::Shiny) queue.push_back({EnemyType::Slime, RollShinySkin(true)});
        if (forceMonsterSpawnType == Force::Ore) queue.push_back(kOre);
        if (forceMonsterSpawnType == Force::Armored) queue.push_back({EnemyType::Armored, RollArmoredSkin(1)});
    }
}

void MonsterKinds::ForceClearEnemiesInPreviousRun() {
    EnemiesFromPreviousExitedRun.clear();
    EnemiesInCurrentRun.clear();
}

void MonsterKinds::ForgetKind(MonsterKind kind) {
    // The search uses the same conversion as the recording in ChooseKind; a boss would otherwise
    // not match its normal-sized entry. One call removes one entry, so duplicates stand for the
    // monsters that remain.
    const auto entry = std::ranges::find(EnemiesInCurrentRun, AsCarriedOver(kind));
    if (entry != EnemiesInCurrentRun.end()) EnemiesInCurrentRun.erase(entry);
}

void MonsterKinds::CarryKindsOver() {
    // The record of a boss run holds plain slimes only, and copying it would put those in place of
    // the kinds from an ordinary run. The copy has to come before the clearing.
    if (!RunManager::instance->IsBossRun) EnemiesFromPreviousExitedRun = EnemiesInCurrentRun;
    EnemiesInCurrentRun.clear();
}

MonsterKind MonsterKinds::ChooseKind(bool isStart, Force forced) {
    const RunManager& run = *RunManager::instance;
    MonsterKind kind = TakeOrRollKind(isStart, forced);
    if (run.IsBossRun) {
        kind = RollBossSlime();
    } else if (run.isTreasureRun && forced == Force::Random && kind.type == EnemyType::Slime) {
        // In a treasure run slimes with a skin turn into chests as well, and keep their size. A
        // forced type switches this off.
        kind = {EnemyType::TreasureChest, 0, kind.isBoss};
    }
    EnemiesInCurrentRun.push_back(AsCarriedOver(kind));
    return kind;
}

MonsterKind MonsterKinds::TakeOrRollKind(bool isStart, Force forced) {
    // The start wave and boss runs leave the purchased monsters in their queue.
    const bool canTakePurchase = !isStart && !RunManager::instance->IsBossRun;
    if (canTakePurchase && !ForcedSpawnEnemies_FromAzrar.empty()) return TakeRandom(ForcedSpawnEnemies_FromAzrar);
    if (!EnemiesFromPreviousExitedRun.empty()) return TakeRandom(EnemiesFromPreviousExitedRun);
    // Has to come before RollKind, which reads these chances both for the special kinds and for
    // the skin of an armored monster.
    RefreshChances();
    const std::optional<MonsterKind> showcase = TakeShowcase();
    return showcase ? *showcase : RollKind(forced);
}

void MonsterKinds::RefreshChances() {
    const PlayerStatsData& stats = PlayerStats();
    for (const SpecialKind& special : kSpecialKinds) {
        const float chance = stats.NonNormalMonsterChance.Value() + (stats.*special.chance).Value();
        // With a level factor of 1, a shared chance of 1, an own chance of 3 and a damping of 0.9,
        // the result is 3.6 percent.
        SpecialMonstersChance.Set(EnumName(special.type),
                                  Balance::SpecialMonsterPenaltyBasedOnLevel() * chance * Damping(special));
    }
}

// The first showing of a monster that has just been unlocked.
std::optional<MonsterKind> MonsterKinds::TakeShowcase() const {
    if (iteratorOfBaseSpawnedEnemy < kWaveMonstersBeforeShowcase) return std::nullopt;
    // Reads a flag and clears it in one step, so each unlocking is shown once. The first flag
    // found set ends the call, and the others wait for later monsters.
    const auto take = [](bool& flag) { return std::exchange(flag, false); };
    UnlockableSystemsBool& isNew = Player().IsJustUnlockedSystem;
    if (take(isNew[UnlockableSystems::Shiny])) return SlimeAs(FirstSlimeShiny());
    if (take(isNew[UnlockableSystems::TreasureChest])) return kTreasureChest;
    if (take(isNew[UnlockableSystems::Heroes])) return kGhost;
    if (take(isNew[UnlockableSystems::Gems])) return kOre;
    if (take(Player().isJustUnlockedRareShiny)) return SlimeAs(DatabaseManager::ShinyDict.GetOr("Lightning", nullptr));
    if (take(Player().isJustUnlockedEpicShiny)) return SlimeAs(DatabaseManager::ShinyDict.GetOr("Angel", nullptr));
    return std::nullopt;
}

MonsterKind MonsterKinds::RollKind(Force forced) const {
    // The first kind to succeed wins, so the order shapes the real odds: with 10 percent each for
    // Armored and Shiny, a shiny comes up in 10 percent of the remaining 90, or 9 percent.
    if (IsRolled(Force::Armored, forced)) {
        return Penalised(Force::Armored, {EnemyType::Armored, RollArmoredSkin(shinyMultiplierForArmored)});
    }
    if (IsRolled(Force::Shiny, forced)) {
        const int skin = RollShinySkin(true);
        // Skin 0 means that no shiny was picked, so a plain slime appears and the penalty stays as
        // it was.
        return skin == 0 ? kSlime : Penalised(Force::Shiny, {EnemyType::Slime, skin});
    }
    if (IsRolled(Force::Ghost, forced)) return Penalised(Force::Ghost, kGhost);
    if (IsRolled(Force::Ore, forced)) {
        return Penalised(Force::Ore, IsHappened(PlayerStats().OreChance_Rich.Value()) ? kRichOre : kOre);
    }
    return IsRolled(Force::TreasureChest, forced) ? Penalised(Force::TreasureChest, kTreasureChest) : kSlime;
}

bool MonsterKinds::IsRolled(Force special, Force forced) const {
    // A forced type passes without being unlocked and without a roll.
    return forced == special || (CanAppear(special) && IsHappened(SpecialMonstersChance[EnumName(special)]));
}

int MonsterKinds::RollArmoredSkin(float chanceFactor) const {
    // A purchase can ask before any chances have been worked out, and then the chance is 0. With a
    // shiny chance of 10 percent, the factor 0.65 gives 6.5 percent.
    const float chance = SpecialMonstersChance.GetOr(EnumName(Force::Shiny), 0) * chanceFactor;
    return PlayerStats().IsUnlockedArmoreedShiny.IsOn() && IsHappened(chance) ? RollShinySkin(false) : 0;
}

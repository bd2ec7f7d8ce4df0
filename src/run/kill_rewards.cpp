// The part of PlayerManager that works out what a kill is worth.

#include "progression/automator/automator_function_manager.h"
#include "progression/well/well_manager.h"
#include "root/helpers/chance.h"
#include "root/helpers/number_text.h"
#include "root/helpers/saturating.h"
#include "root/save/player_data.h"
#include "rules/database_manager.h"
#include "run/combat_rolls.h"
#include "run/monsters/enemies_manager.h"
#include "run/player_manager.h"
#include "run/run_manager.h"
#include "run/services/floating_numbers_manager.h"
#include "run/shinies/shiny_manager.h"
#include "shell/platform/achievements_manager.h"

namespace {

using FunctionsNeeded::IsHappened;

// Kills at level 19 pay their gold at once; from level 20 on it is held.
constexpr int kFirstStageOfHeldGold = 20;
constexpr int kBossCurrencyFactor = 3;

int PickRandomArmoredShinySkinID() {
    return EnemiesManager::instance->RollShinySkin(false);
}

// The skin that the kill is rewarded as; above 0 it is a shiny's or a rich ore's.
int RewardedSkin(EnemyType type, int skin, bool isBoss) {
    // In a boss run the monster's own skin earns nothing. An armored monster then counts as plain,
    // so it can still win the roll below.
    if (RunManager::instance->IsBossRun) skin = 0;
    // The chance is rolled last, and only for a plain armored monster that is no boss; other kills
    // do not use a roll.
    const bool countsAsShiny = type == EnemyType::Armored && skin == 0 && !isBoss &&
                               IsHappened(PlayerStats().ChanceForArmoredKillToCountAsRandomShiny.Value());
    return countsAsShiny ? PickRandomArmoredShinySkinID() : skin;
}

void GainShinyUnlessMaxed(const ShinyInfo& shiny) {
    const std::string& name = shiny.FunctionName;
    // Asked again for each copy that a kill gives, so once the maximum is reached the remaining
    // copies add neither a level nor a tally.
    if (Player().ShinyCounts[name] >= shiny.MaxLevel) return;
    ShinyManager::instance->GainedAShiny(shiny);
    SaturatingAdd(Player().TotalShinyFound_CurrentRun[name]);
    SaturatingAdd(Player().TotalShinyFound_FullGame[name]);
    SaturatingAdd(Player().TotalShinyFound);
}

// Armored shinies do not matter here; one of each slime shiny is enough, whatever its level.
bool HasEverySlimeShiny() {
    return std::ranges::all_of(DatabaseManager::ShinyList, [](const ShinyInfo* shiny) {
        return !shiny->isSlimeShiny || Player().ShinyCounts[shiny->FunctionName] > 0;
    });
}

void GiveShiny(EnemyType type, int skin) {
    const bool isSlime = type == EnemyType::Slime;
    // Guards the lookup below, which has one table for slimes and one for armored monsters and is
    // used only with skins from 1 up.
    if (skin < 1 || (!isSlime && type != EnemyType::Armored)) return;
    const ShinyInfo& shiny = *DatabaseManager::ShinyDict_SkinID[isSlime][skin];
    // A loot factor of 3 gives the same shiny three times, each against the maximum.
    for (int gain = 0; gain < RunManager::instance->LootFactor(); ++gain) GainShinyUnlessMaxed(shiny);
    if (!isSlime) return;
    // Granted for the kill itself, so also when the shiny was at its maximum already.
    AchievementsManager::instance->UnlockAchievement("ShinyOne");
    // Has to follow the gains, so that the shiny just won is counted.
    if (HasEverySlimeShiny()) AchievementsManager::instance->UnlockAchievement("ShinyAll");
}

// Before the run's own factor.
double RollKillGold(EnemyType type, bool isDebuffed) {
    const PlayerStatsData& stats = PlayerStats();
    // The factors multiply: a base of 10 with GoldGained at 2, a chest factor of 5 and a debuff
    // factor of 1.5 makes 150 before the lucky roll. The automator's factor is applied to the
    // result of that roll.
    double gold = Balance::EnemyGold(Player().MonstersLevel, false) * stats.GoldGained.Value();
    if (type == EnemyType::TreasureChest) gold *= stats.TreasureGoldMultiplier.Value();
    if (isDebuffed) gold *= stats.Debuff_GoldMultiplier.Value();
    gold = RollLuckyGold(gold);
    if (AutomatorFunctionManager::IsAutomatorActive) gold *= stats.Automator_AFKGoldMultiplier.Value();
    return gold;
}

struct Drop {
    Currencies currency;
    double amount;
};

// Slimes, chests and other kinds not named in the switch give no currency of their own, only gold
// and experience. The boss factor applies to ghosts and armored monsters but not to ore.
std::optional<Drop> DropOf(EnemyType type, int skin, bool isBoss) {
    const PlayerStatsData& stats = PlayerStats();
    const double sizeFactor = isBoss ? kBossCurrencyFactor : 1;
    const float oreFactor = skin != 0 ? stats.RichOreMultiplier.Value() : 1;
    switch (type) {
        case EnemyType::Ghost:
            return Drop{Currencies::CharacterCurrency, stats.CharacterCurrencyDrop.Value() * sizeFactor};
        case EnemyType::Armored:
            return Drop{Currencies::ArmoredCurrency, stats.ArmoredDrop_Currency.Value() * sizeFactor};
        case EnemyType::Ore:
            // Rounded down before the run's loot factor is applied: 3 gems at an ore factor of 1.5
            // make 4, and a loot factor of 2 then makes 8, not 9.
            return Drop{Currencies::GemCurrency, std::floor(stats.OreDrop_GemCurrency.Value() * oreFactor)};
        default: return std::nullopt;
    }
}

}  // namespace

void PlayerManager::MonsterDiedGiveRewards(Vec2 Position, EnemyType enemyType, int SkinID, bool isDebuffed_GoldDropped,
                                           bool isBoss) {
    // Resolved once and passed on, because it can involve a random roll: shiny and currency must
    // be worked out from the same skin.
    const int skin = RewardedSkin(enemyType, SkinID, isBoss);
    // A boss slime's skin is no shiny's, also when it dies after its run.
    if (!isBoss) GiveShiny(enemyType, skin);
    WellManager::instance->MonsterDiedGainExp();
    GainExp(Balance::EnemyExpDrop(Player().MonstersLevel, 1) * PlayerStats().ExpGained.Value());
    GiveKillGold(Position, RollKillGold(enemyType, isDebuffed_GoldDropped));
    GiveKindCurrency(Position, enemyType, skin, isBoss);
}

// The floaters leave the run's factors out; the end-of-run panel shows them.
void PlayerManager::GiveKillGold(Vec2 position, double gold) {
    const double total = gold * RunManager::instance->GoldFactor();
    // The run's gold factor is already in the total, so both branches credit the same amount and
    // differ only in when it is paid.
    if (Player().MonstersLevel < kFirstStageOfHeldGold) {
        PayReward(Currencies::Gold, total);
    } else {
        HoldReward(Currencies::Gold, total);
    }
    FloatingNumbersManager::instance->ShowGain(Currencies::Gold, MyExtensions::ToReadable(gold), position);
}

void PlayerManager::GiveKindCurrency(Vec2 position, EnemyType enemyType, int skin, bool isBoss) {
    const std::optional<Drop> drop = DropOf(enemyType, skin, isBoss);
    if (!drop) return;
    // Held at every stage, unlike gold. The held amount keeps its fraction, while the floater
    // shows it without decimals.
    HoldReward(drop->currency, drop->amount * RunManager::instance->LootFactor());
    FloatingNumbersManager::instance->ShowGain(drop->currency, FormatFixed(drop->amount, 0), position);
}

// Pays for damage done to monsters that are still alive, as a share of the basic kill gold. With a
// partial sum of 2.5, a base of 10 and GoldGained at 2 that is 50 before the run's factor. Chest,
// debuff, luck and automator factors are left out, and the gold is paid at once at any level.
void PlayerManager::GainPartialGoldOfALLNonDeadEnemies() {
    const double gold = Balance::EnemyGold(Player().MonstersLevel, false) *
                        EnemiesManager::instance->PartialEnemiesDead() * PlayerStats().GoldGained.Value();
    PayReward(Currencies::Gold, gold * RunManager::instance->GoldFactor());
}

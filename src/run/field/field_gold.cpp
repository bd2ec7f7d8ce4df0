#include "run/field/field_gold.h"

#include "root/helpers/chance.h"
#include "root/helpers/number_text.h"
#include "root/save/player_data.h"
#include "rules/balance.h"
#include "run/player_manager.h"
#include "run/run_manager.h"
#include "run/services/floating_numbers_manager.h"

double GoldOfMonsters(double monstersWorth) {
    return std::ceil(Balance::EnemyGold(Player().MonstersLevel, false) * monstersWorth *
                     PlayerStats().GoldGained.Value());
}

void EarnFieldGold(double monstersWorth, Vec2 position) {
    double gold = GoldOfMonsters(monstersWorth);
    FloatingNumbersManager::instance->GenerateFloatingNumber("<sprite name=Gold>" + MyExtensions::ToReadable(gold),
                                                             position, "GoldFloater");
    gold *= RunManager::instance->GoldFactor();
    if (FunctionsNeeded::IsHappened(PlayerStats().ChanceToManyXGoldGained.Value()))
        gold *= Balance::XAmountToManyXGoldGained;
    gold *= std::pow(3, FunctionsNeeded::IsHappened_Over100Things(PlayerStats().ChanceForTripleGoldDrop.Value()));
    PlayerManager::instance->HoldReward(Currencies::Gold, gold);
}

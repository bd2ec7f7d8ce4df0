/*
 * Turns a number of monsters' worth into gold, shows that amount as a floating number and holds
 * the raised amount as a reward.
 */
#include "run/field/field_gold.h"

#include "root/helpers/number_text.h"
#include "root/save/player_data.h"
#include "rules/balance.h"
#include "run/combat_rolls.h"
#include "run/player_manager.h"
#include "run/run_manager.h"
#include "run/services/floating_numbers_manager.h"

double GoldOfMonsters(double monstersWorth) {
    // Rounds up after the multiplications: 3 gold a monster, 2.5 monsters and a factor of 1.1 make
    // 8.25, hence 9.
    return std::ceil(Balance::EnemyGold(Player().MonstersLevel, false) * monstersWorth *
                     PlayerStats().GoldGained.Value());
}

void EarnFieldGold(double monstersWorth, Vec2 position) {
    const double gold = GoldOfMonsters(monstersWorth);
    FloatingNumbersManager::instance->ShowGain(Currencies::Gold, MyExtensions::ToReadable(gold), position);
    PlayerManager::instance->HoldReward(Currencies::Gold, RollLuckyGold(gold * RunManager::instance->GoldFactor()));
}

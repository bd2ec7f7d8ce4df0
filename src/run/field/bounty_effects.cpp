/*
 * Carries out what a bounty does when it is taken. DoClickableFunction looks up the kind's name in
 * kEffects and calls the matching function, which reads its numbers from the info and in most
 * cases raises them through Boosted. During a run, a random currency may be granted on top. The
 * effects themselves are left to the managers for projectiles, ground, skills, monsters and items.
 */
#include "run/field/bounty_effects.h"

#include "progression/items/inventory_manager.h"
#include "root/helpers/chance.h"
#include "root/helpers/number_text.h"
#include "root/helpers/saturating.h"
#include "root/save/player_data.h"
#include "rules/database_manager.h"
#include "run/automator_bot.h"
#include "run/field/field_gold.h"
#include "run/field/ground_effects_manager.h"
#include "run/monsters/enemies_manager.h"
#include "run/monsters/enemy_selfer.h"
#include "run/player_manager.h"
#include "run/projectiles/projectiles_manager.h"
#include "run/repeats.h"
#include "run/run_manager.h"
#include "run/services/floating_numbers_manager.h"
#include "run/skills/skill_bars_manager.h"

namespace {

// The weights add up to 100, so each one reads as a percentage.
constexpr std::array<std::pair<Currencies, float>, 6> kRandomCurrencyChances{{
    {Currencies::Gold, 36},
    {Currencies::LevelPoints, 0.75f},
    {Currencies::CharacterCurrency, 36},
    {Currencies::GemCurrency, 25},
    {Currencies::ClearCurrency, 0.25f},
    {Currencies::ArmoredCurrency, 2},
}};

// One of the kind's values, raised by the player's upgrades.
double Boosted(const GroundClickableInfo& info, const char* key) {
    // A value of 4 with an upgrade factor of 1.5 gives 6.
    return info.values.at(key) * PlayerStats().BountiesEffect.Value();
}

DamageData HitOf(const GroundClickableInfo& info, std::string_view source) {
    return PlayerStats().DamageCalculation(source, "damage1", Boosted(info, "DamageMultiplier"));
}

int HowManyTimes(const GroundClickableInfo& info) {
    // Rounded to a whole number after the upgrades are applied, and then bounded, so that a huge
    // value cannot repeat an effect without end.
    return BoundedRepeats(ToInt(Boosted(info, "HowManyTimes")));
}

void GainGold(const GroundClickableInfo& info, Vec2 position) {
    EarnFieldGold(Boosted(info, "GoldMultiplier"), position);
}

void FireAtNearestMonsters(const GroundClickableInfo& info, Vec2 position) {
    const int count = ToInt(Boosted(info, "NumberOfEnemies"));
    // Worked out once, so the projectiles of one bounty share the same damage data.
    const DamageData hit = HitOf(info, "GroundHitMultipleEnemies");
    const ProjectileInfo* projectile = DatabaseManager::ProjectileDict["HitMultiEnemiesGroundClickable_Projectile"];
    for (const EnemySelfer* enemy : EnemiesManager::instance->GetNearestEnemies(position, count, {}, false)) {
        const Vec2 offset = enemy->GroundPosition() - position;
        // Going through the angle gives a vector of length 1: an offset of (30, 40) becomes (0.6,
        // 0.8). A monster exactly on the spot gives the angle 0 and so a shot to the right, where
        // dividing by the length would fail.
        const Vec2 direction = UnitVector(std::atan2(offset.y, offset.x));
        ProjectilesManager::instance->FireSingleHitMultiEnemiesGroundClickable(position, direction, projectile, hit);
    }
}

void BurnTheGround(const GroundClickableInfo& info, Vec2 position) {
    // Upgrades lengthen the burning and strengthen its damage, but the radius and the time between
    // ticks are taken as they are.
    const auto radius = static_cast<float>(info.values.at("RadiusOfEffect"));
    const auto duration = static_cast<float>(Boosted(info, "DurationOfEffect"));
    const auto tickTime = static_cast<float>(info.values.at("TickTimeOfEffect"));
    GroundEffectsManager::instance->SpawnGround(kBountyGroundEffect, position, radius, duration, tickTime,
                                                HitOf(info, "Bounty_Damage_AoE"));
}

void CallSkills(const GroundClickableInfo& info, Vec2 position) {
    SkillBarsManager::instance->CallAllSkills(HowManyTimes(info), position);
}

void SpawnShinies(const GroundClickableInfo& info, Vec2 position) {
    // Counting down reads the number once, before the first monster is made.
    for (int left = HowManyTimes(info); left > 0; --left) EnemiesManager::instance->CreateAShinyNear(position);
}

// The position is not needed, but the parameter has to be there for the function to fit into
// kEffects.
void DropItems(const GroundClickableInfo& info, Vec2) {
    for (int left = HowManyTimes(info); left > 0; --left) InventoryManager::instance->DropAnItem();
}

// A new kind needs a function with this signature and a row here.
constexpr std::pair<std::string_view, void (*)(const GroundClickableInfo&, Vec2)> kEffects[] = {
    {BountyNames::kGoldGain, GainGold},       {BountyNames::kDamageProjectile, FireAtNearestMonsters},
    {BountyNames::kDamageAoE, BurnTheGround}, {BountyNames::kCallSkills, CallSkills},
    {BountyNames::kSpawnShiny, SpawnShinies}, {BountyNames::kDropItem, DropItems},
};

// What one monster that drops the currency would give.
double RandomCurrencyAmount(Currencies currency) {
    switch (currency) {
        case Currencies::Gold: return GoldOfMonsters(1);
        case Currencies::CharacterCurrency: return PlayerStats().CharacterCurrencyDrop.Value();
        case Currencies::GemCurrency: return PlayerStats().OreDrop_GemCurrency.Value();
        case Currencies::ArmoredCurrency: return PlayerStats().ArmoredDrop_Currency.Value();
        // Level points and the clear currency end up here and are granted one at a time.
        default: return 1;
    }
}

void TryGrantRandomBountyCurrency(Vec2 position) {
    if (!PlayerStats().Bounty_GrantsRandomCurrency.IsOn()) return;
    const Currencies currency = FunctionsNeeded::GetARandomFromDict_Normal(kRandomCurrencyChances);
    const double amount = RandomCurrencyAmount(currency);
    // A drop stat can still be zero, and then neither a reward nor a floating number appears.
    if (amount <= 0) return;
    // The reward is held for the payout and not added to the player's currencies at this point.
    PlayerManager::instance->HoldReward(currency, amount);
    FloatingNumbersManager::instance->ShowGain(currency, "+" + MyExtensions::ToReadable(amount), position);
}

}  // namespace

void DoClickableFunction(const GroundClickableInfo& info, Vec2 position) {
    // Counted before the lookup, so a bounty whose name matches no row still counts as found.
    SaturatingAdd(Player().TotalBountiesFound_CurrentRun);
    for (const auto& [kind, effect] : kEffects) {
        if (kind == info.functionName) effect(info, position);
    }
    // What is held after the run's payout would never be paid.
    if (IsRunStarted()) TryGrantRandomBountyCurrency(position);
    AutomatorBot::instance->BountyFound(true, position);
}

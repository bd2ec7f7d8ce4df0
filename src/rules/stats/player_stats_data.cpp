/*
 * Gives a new player's stats their base values and carries out each change of a player stat
 * together with what follows from it. InitData builds the registry and then sends the table of
 * base values through ChangeAStat, the same way that later changes take. That method wraps the
 * base class's change: effects that hang on the stat come off before it and go back after it, then
 * signals, screen refreshes, unlock marks and a payback follow, chosen by the stat's name. The
 * registry must exist before the first change.
 */
#include "rules/stats/player_stats_data.h"

#include <algorithm>
#include <stdexcept>

#include "root/build_settings.h"
#include "root/helpers/saturating.h"
#include "root/save/player_data.h"
#include "rules/balance.h"
#include "rules/hooks.h"

namespace {

struct BaseValue {
    // Has to be a registered name, or the change throws std::out_of_range.
    std::string_view stat;
    double flat;
    // Percentage points on top of `flat`: 1 with 50 gives 1 x (1 + 50 / 100) = 1.5 in a stat that
    // keeps decimals.
    double additive = 0;
    // A second flat amount, given on mobile builds only.
    double extraOnMobile = 0;
};

// A stat has one row at most, because AddBaseValue stops at the first match while InitData gives
// every row.
constexpr BaseValue kBaseValues[] = {
    {"Damage", Balance::BaseDamage},
    {"MouseRadius", Balance::BaseMouseRadius},
    {"MouseAttackSpeed", Balance::BaseMouseAttackSpeed},
    {.stat = "Timer", .flat = Balance::BaseTimer, .extraOnMobile = 2},
    {"GoldGained", 1},
    {"ExpGained", 1},
    {"NumberOfMonstersSpawned", 1},
    {"RoA_CallCount", 3},
    {"Dragon_Time", 3},
    {"Dragon_RadiusOfEffect", 11},
    {"Knight_CallCount", 2},
    {"Knight_RadiusOfEffect", 11},
    {"Spear_ChainCount", 3},
    {"LC_ChainCount", 3},
    {"LightningStrike_RadiusOfEffect", 10},
    {"Vampire_CallCount", 3},
    {"Vampire_RadiusOfEffect", 11},
    {"BloodDrain_ChainCount", 3},
    {"BloodDrain_Time", 3},
    {"Skills_DamageMultiplier", 1},
    {"SkillsMoreDamageMultiplier", 1},
    {"ArmoredShinyMainStatMultiplier", 1},
    {"Automator_RetryRunCooldown", 100},
    {"Automator_TreeUpgradeTriesCooldown", 3},
    {"Automator_AzrarUpgradeTriesCooldown", 3},
    {"Automator_SkillUpgradeTriesCooldown", 3},
    {"Automator_CharacterUpgradeTriesCooldown", 3},
    {"Automator_GemLevelTriesCooldown", 3},
    {"Automator_AFKDamageMultiplier", 1},
    {"Automator_AFKGoldMultiplier", 1},
    {"NumberOfMonsters", Balance::BaseNumberOfMonsters},
    {"NumberOfStatsInGems", 6},
    {"GemStatsMultiplier", 1},
    {"AllCurrenciesMultiplier", 1},
    {"SkillsCooldown", Balance::BaseSkillsCooldown},
    {"SkillCurrencyDrop", 1},
    {"BountiesEffect", 1},
    {"Archer_AttackSpeed", Balance::BaseArcher_AttackSpeed},
    {"Archer_DamageMultiplier", Balance::BaseArcher_DamageMultiplier},
    {"NumberOfIdleMouseAttacks", 1},
    {"TriggersOfIdleMouseAttacks", 1},
    {"MouseAttack_DamageMultiplier", 1},
    {.stat = "RagedMouseAreaMultiplier", .flat = 1, .additive = 50},
    {.stat = "RagedMouseDamageMultiplier", .flat = 1, .additive = 50},
    {"MouseProjectile_DamageMultiplier", 1},
    {"ChanceToSpawnDebuff", Balance::BaseChanceToSpawnDebuff},
    {"DebuffRadius", Balance::BaseDebuffRadius},
    {.stat = "Debuff_DamageMultiplier", .flat = 1, .additive = 50},
    {.stat = "Debuff_GoldMultiplier", .flat = 1, .additive = 50},
    {"Debuff_SkillChance", Balance::BaseDebuff_SkillChance},
    {"NumbersOfTowersSpawnAtRunStart", 1},
    {"NumberOfProjectilesOfCircle", 1},
    {"TowerAoE_NumberOfProjectiles", Balance::BaseTowerAoE_NumberOfProjectiles},
    {"TowerGold_GoldMultiplier", Balance::BaseTowerGold_GoldMultiplier},
    {"TowersAttackSpeedMultiplier", 1},
    {"Towers_DamageMultiplier", 1},
    {"TowerQuick_CanBeFoundInRun", 100},
    {"Well_ItemsEffectMultiplier", 1},
    {"Well_ChosenShinyEffectMultiplier", 1},
    {"Well_GemsFirstLevelsEffectMultiplier", 1},
};

constexpr std::string_view kGemEffect = "Well_GemsFirstLevelsEffectMultiplier";
constexpr std::string_view kChosenShinyEffect = "Well_ChosenShinyEffectMultiplier";

// Matched by the whole name. The pointers to members are resolved when a stat changes, so a hook
// may be set or replaced at any time before that.
constexpr std::pair<std::string_view, std::function<void()> RuleHooks::*> kRefreshes[] = {
    {"NumberOfStatsInGems", &RuleHooks::RefreshGemsStatLimit},
    {"IsUnlockedWellNextLevel", &RuleHooks::RefreshCurrentDesc},
    {"AdditionalMaxLevelOfSkills", &RuleHooks::UpdateAllSkillUI},
    {"AdditionalMaxLevelOfCharacterStats", &RuleHooks::RefreshAllStats},
    {"AdditionalMaxLevelOfCharacter", &RuleHooks::RefreshCharacterLevelUI},
    {"Well_ShinyCanBeChosenToFarm", &RuleHooks::PurchasedSelectShiny},
    {"IsUnlockedArmoreedShiny", &RuleHooks::RefreshArmoredShinyVisibility},
    {"Azrar_CostReductionPercent", &RuleHooks::RefreshAllAzrarCosts},
    {"GemRerollCostReduction", &RuleHooks::RefreshAllGemsUI},
    {"MouseRadius", &RuleHooks::ChangeMouseSize},
};

constexpr std::pair<std::string_view, bool playerData::*> kJustUnlockedFlags[] = {
    {"TowerAoE_CanBeFoundInRun", &playerData::isJustUnlockedAoETower},
    {"TowerGold_CanBeFoundInRun", &playerData::isJustUnlockedGoldTower},
    {"TowerPierce_CanBeFoundInRun", &playerData::isJustUnlockedPierceTower},
    {"TowerCircle_CanBeFoundInRun", &playerData::isJustUnlockedCircleTower},
    {"ShinyRare_CanBeFoundInRun", &playerData::isJustUnlockedRareShiny},
    {"ShinyEpic_CanBeFoundInRun", &playerData::isJustUnlockedEpicShiny},
};

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != text.npos;
}

// Gems and the farmed shiny hold effects that a stat multiplies: they go at the old factor and return at the new.
void SetMultipliedEffects(std::string_view stat, bool areApplied) {
    if (stat == kGemEffect) Tell(Hooks().PurchasedResetEffectOfGems, areApplied);
    if (stat == kChosenShinyEffect) Tell(Hooks().PurchasedSelectShinyEffectMultiplier, areApplied);
}

void RefreshScreens(std::string_view stat) {
    // A part of the name is enough here, so "Azrar_CostReductionPercent" causes this event and
    // also its own refresh from the table.
    if (Contains(stat, "Cost")) Tell(Hooks().TriggerEventsFromOutside, Currencies::Gold);
    for (const auto& [name, refresh] : kRefreshes) {
        if (stat == name) Tell(Hooks().*refresh);
    }
}

void MarkJustUnlocked(std::string_view stat) {
    for (const auto& [name, flag] : kJustUnlockedFlags) {
        if (stat == name) Player().*flag = true;
    }
    if (stat == "IsUnlockedMythicRarity") SaturatingAdd(Player().isJustUnlockedMythicItem);
    if (stat == "IsUnlockedEternalRarity") SaturatingAdd(Player().isJustUnlockedEternalItem);
}

void Give(PlayerStatsData& sheet, const BaseValue& base) {
    // Added and not set, so whatever the stat already holds stays. The call reaches the overridden
    // ChangeAStat, so hooks and signals run for base values as well.
    sheet.ChangeAStat(base.stat, StatsProperties::Flat, base.flat, true);
    if (base.additive != 0) sheet.ChangeAStat(base.stat, StatsProperties::Additive, base.additive, true);
    if (base.extraOnMobile != 0 && BuildSettings::current.isMobile) {
        sheet.ChangeAStat(base.stat, StatsProperties::Flat, base.extraOnMobile, true);
    }
}

// A better yield of level points also counts for the levels that the player has already.
void PayBackLevelPoints() {
    // Without this hook nothing is paid, so the total below must not rise either.
    if (!Hooks().ChangeCurrency) return;
    const double amount = Player().PlayerLevel;
    Hooks().ChangeCurrency(Currencies::LevelPoints, amount, true, true);
    // Kept in step with the payment: at level 40 both get 40 points.
    Player().TotalCurrenciesGained_FullGame[Currencies::LevelPoints] += amount;
    Tell(Hooks().UpdateAllSkillUI);
}

}  // namespace

PlayerStatsData::PlayerStatsData() = default;
PlayerStatsData::~PlayerStatsData() = default;

void PlayerStatsData::RegisterStats(Registrar& registrar) {
    // `Fields` calls the registrar for each entry of player_stats.inc with the member's own name,
    // so renaming a member also changes the name that ChangeAStat and the tables above must use.
    Fields(registrar);
}

void PlayerStatsData::InitData() {
    // Lists have to be filled before Init, which registers the elements that it finds at that
    // moment.
    InitList();
    Init();
    // Init renews the registry but leaves the values of the stats alone, so a second InitData on
    // the same sheet adds the base values again.
    for (const BaseValue& base : kBaseValues) Give(*this, base);
}

void PlayerStatsData::AddBaseValue(std::string_view stat) {
    // The search comes before any change, so a throw leaves the sheet as it was.
    const auto base = std::ranges::find(kBaseValues, stat, &BaseValue::stat);
    if (base == std::end(kBaseValues)) throw std::out_of_range("'" + std::string(stat) + "' has no base value");
    Give(*this, *base);
}

void PlayerStatsData::ChangeAStat(std::string_view StatFunctionName, StatsProperties SProp, double Value, bool IsAdd) {
    const std::string_view stat = StatFunctionName;
    // Read before the change, since the hook below needs the old factor as well as the new one.
    const double oldArmoredFactor = ArmoredShinyMainStatMultiplier.Value();
    SetMultipliedEffects(stat, false);
    // For a list's name the base class calls this override again for each element, so a list of
    // three sends OnStatsUpgrade four times: once per element and once for the list.
    StatsData::ChangeAStat(stat, SProp, Value, IsAdd);
    SetMultipliedEffects(stat, true);

    // Matches "MouseAttackSpeed" and "Archer_AttackSpeed", but also "TowersAttackSpeedMultiplier".
    if (Contains(stat, "AttackSpeed")) OnAttackSpeedUpgrade();
    RefreshScreens(stat);
    const double newArmoredFactor = ArmoredShinyMainStatMultiplier.Value();
    // A change that a cap swallows whole leaves both totals equal, and then there is no difference
    // to apply.
    if (stat == "ArmoredShinyMainStatMultiplier" && newArmoredFactor != oldArmoredFactor) {
        Tell(Hooks().ApplyArmoredShinyMainStatMultiplierDelta, oldArmoredFactor, newArmoredFactor);
    }
    MarkJustUnlocked(stat);
    // Looks at the total after the change: the base value of 1 pays nothing, the step from 1 to 2
    // pays, and a further step to 3 pays once more.
    if (stat == "SkillCurrencyDrop" && SkillCurrencyDrop.Value() >= 2) PayBackLevelPoints();
    // Comes last, so that listeners find the effects, marks and currencies of this change already
    // in place.
    OnStatsUpgrade();
}

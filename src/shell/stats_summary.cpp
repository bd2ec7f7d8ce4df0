/*
 * Builds the text of the player's stats, one translated line per stat, by filling formatted
 * numbers into localized templates. Constructing a Summary does all the work: its constructor
 * calls the Add methods in the order in which the lines appear, and each appends to the same
 * string. Some lines show when their value is above zero, some when a system or skill is unlocked,
 * and the per-count factors add the total that they amount to at present. Nothing is cached, so
 * every call reads the current stats.
 */
#include "shell/stats_summary.h"

#include <fmt/format.h>

#include "root/save/player_data.h"
#include "rules/localizer_manager.h"

namespace {

constexpr float kLeastArmoredChance = 0.001f;
constexpr float kLeastPerCountFactor = 0.01f;

// One stat, by the key of its text.
struct Line {
    // Only a view, so the text behind the key must outlive the line; the keys passed here are
    // literals.
    std::string_view key;
    double value;
    int decimals = 0;
    std::string_view sign = "";

    std::string Text() const {
        // The sign is put before the number and becomes part of the inserted value: 2 with the
        // sign "+" reads "+2".
        return LocalizerManager::GetTranslatedThenReplaceValues(key, std::string(sign) + FormatFixed(value, decimals));
    }
};

template <class T>
Line Total(std::string_view key, const NumericStat<T>& stat, int decimals = 0) {
    // The cast is needed for stats that hold integers, because braces do not accept a narrowing
    // conversion.
    return {key, static_cast<double>(stat.Value()), decimals};
}

// A multiplier as the percentage that it adds.
Line Bonus(std::string_view key, const StatsFloat& stat) {
    // 1.25 becomes 25, and a multiplier of exactly 1 becomes 0, which AddAboveZero leaves out.
    return {key, (stat.Value() - 1) * 100};
}

Line AdditivePart(std::string_view key, const StatsFloat& stat, int decimals = 0) {
    // Takes just the sum of the additive increases, not the final value that Total would show.
    return {key, stat.AdditiveIncreases.RealValue, decimals};
}

bool IsUnlocked(UnlockableSystems system) {
    return Player().UnlockedSystems[system];
}

class Summary {
public:
    std::string text;

    Summary() {
        text = LocalizerManager::GetTranslatedThenReplaceValues("DamageFlat", ShownDamageText()) + "\n";
        AddAttacks();
        AddLoot();
        AddSpecialMonsters();
        AddFieldEvents();
        AddSkills();
        AddPerCountFactors();
    }

private:
    using Lines = std::initializer_list<Line>;
    using enum UnlockableSystems;

    // The condition holds for the whole group, so a shown group includes its zero values. The
    // prefix is repeated on every line, and each line brings its own line break.
    void AddIf(bool isShown, Lines lines, std::string_view prefix = "") {
        if (!isShown) return;
        for (const Line& line : lines) text += fmt::format("{}{}\n", prefix, line.Text());
    }

    void AddAboveZero(Lines lines) {
        // Tests each line by itself, and on the value before rounding, unlike AddIf, which shows
        // or hides a group as one.
        for (const Line& line : lines) AddIf(line.value > 0, {line});
    }

    void AddAttacks() {
        const double bounces = stats_.MouseProjectile_Bounce.Value();
        AddAboveZero({Total("ChanceForTwiceHitsFlat", stats_.ChanceForTwiceHits),
                      Total("ChanceForDoubleDamageFlat", stats_.ChanceForDoubleDamage),
                      Total("ChanceForTripleDamageFlat", stats_.ChanceForTripleDamage),
                      Total("TimerFlat", stats_.Timer, 2),
                      Total("ChanceToFireMouseProjectileFlat", stats_.ChanceToFireMouseProjectile, 1),
                      {"MouseProjectile_BounceFlat", bounces, 0, "+"},
                      Total("MouseProjectile_PierceFlat", stats_.MouseProjectile_Pierce),
                      Total("MouseProjectile_ChainFlat", stats_.MouseProjectile_Chain)});
        const double moreProjectiles = stats_.MouseProjectile_AdditionalProjectiles.Value();
        // The stat counts the projectiles beyond the first, while the text gives them all: 2 is
        // shown as 3. The test uses the stat before the addition, since otherwise a player without
        // extra projectiles would get a line saying 1.
        AddIf(moreProjectiles > 0, {{"MouseProjectile_AdditionalProjectilesFlat", moreProjectiles + 1}});
        AddAboveZero({Total("ChanceForMouseAttackToBeRagedFlat", stats_.ChanceForMouseAttackToBeRaged, 1),
                      Total("ChanceForIdleMouseAttackToBeRagedFlat", stats_.ChanceForIdleMouseAttackToBeRaged, 1)});
    }

    void AddLoot() {
        AddAboveZero({Bonus("GoldGainedAdditive", stats_.GoldGained)});
        AddIf(IsUnlocked(Items),
              {Total("ItemsRarityFlat", stats_.ItemsRarity), Total("ItemsChanceFlat", stats_.ItemsChance, 1)});
        // Has no condition, so the number of monsters is listed even when it is zero.
        AddIf(true, {Total("NumberOfMonstersFlat", stats_.NumberOfMonsters)});
    }

    void AddSpecialMonsters() {
        // The experience bonus belongs to this group as well, and stays hidden until treasure
        // chests are unlocked.
        AddIf(IsUnlocked(TreasureChest), {Total("TreasureChanceFlat", stats_.TreasureChance, 2),
                                          Bonus("TreasureGoldMultiplierAdditive", stats_.TreasureGoldMultiplier),
                                          Bonus("ExpGainedAdditive", stats_.ExpGained)});
        AddIf(IsUnlocked(Shiny),
              {Total("ShinyChanceFlat", stats_.ShinyChance, 2), Total("ShinyRarityFlat", stats_.ShinyRarity)});
        AddIf(IsUnlocked(Heroes), {Total("GhostChanceFlat", stats_.GhostChance, 2),
                                   Total("CharacterCurrencyDropFlat", stats_.CharacterCurrencyDrop)});
        AddIf(IsUnlocked(Gems),
              {Total("OreChanceFlat", stats_.OreChance, 2), Total("OreChance_RichFlat", stats_.OreChance_Rich),
               Total("OreDrop_GemCurrencyFlat", stats_.OreDrop_GemCurrency),
               Bonus("RichOreMultiplierAdditive", stats_.RichOreMultiplier)});
        // No unlocked system is asked here: the chance itself decides, and one of 0.001 or less
        // counts as none.
        AddIf(stats_.ArmoredChance.Value() > kLeastArmoredChance,
              {Total("ArmoredChanceFlat", stats_.ArmoredChance, 2),
               Total("ArmoredDrop_CurrencyFlat", stats_.ArmoredDrop_Currency)});
    }

    void AddFieldEvents() {
        AddIf(IsUnlocked(Bounties), {Total("ChanceToSpawnBountyFlat", stats_.ChanceToSpawnBounty),
                                     Bonus("BountiesEffectAdditive", stats_.BountiesEffect)});
        // Depends on a switch among the stats instead of an unlocked system.
        AddIf(stats_.Debuff_DamageTaken_CanBeFoundInRun.IsOn(),
              {Total("ChanceToSpawnDebuffFlat", stats_.ChanceToSpawnDebuff, 2)});
    }

    void AddSkills() {
        // These lines concern skills in general and need the system; each skill below is checked
        // only for its own unlocking.
        AddIf(IsUnlocked(Skills), {AdditivePart("SkillsCooldownAdditive", stats_.SkillsCooldown),
                                   Total("SkillsChanceForAnotherTriggerFlat", stats_.SkillsChanceForAnotherTrigger),
                                   Total("SkillCurrencyDropFlat", stats_.SkillCurrencyDrop)});
        AddSkill("LightningChain", {Total("LC_ChainCountFlat", stats_.LC_ChainCount),
                                    Total("LC_ChanceToForkAfterEachChainFlat", stats_.LC_ChanceToForkAfterEachChain, 1),
                                    Total("LC_DamageIncreasePerChainFlat", stats_.LC_DamageIncreasePerChain, 2)});
        AddSkill("RainOfArrows",
                 {Total("RoA_CallCountFlat", stats_.RoA_CallCount),
                  Total("RoA_DamageIncreaseForEachCallCountFlat", stats_.RoA_DamageIncreaseForEachCallCount, 2),
                  Total("RoA_ChanceForTwinFallFlat", stats_.RoA_ChanceForTwinFall, 1)});
        AddSkill("KnightSlash",
                 {Total("Knight_CallCountFlat", stats_.Knight_CallCount),
                  Total("Knight_DamageIncreaseForEachCallCountFlat", stats_.Knight_DamageIncreaseForEachCallCount, 2),
                  AdditivePart("Knight_RadiusOfEffectAdditive", stats_.Knight_RadiusOfEffect, 2)});
        AddSkill("VampireExplosion",
                 {Total("Vampire_CallCountFlat", stats_.Vampire_CallCount),
                  Total("Vampire_DamageIncreaseForEachCallCountFlat", stats_.Vampire_DamageIncreaseForEachCallCount, 2),
                  AdditivePart("Vampire_RadiusOfEffectAdditive", stats_.Vampire_RadiusOfEffect, 2)});
    }

    void AddSkill(const std::string& skill, Lines lines) {
        // The same name is the key in the record and, with "_Name" added, the key of the
        // translation, as in "LightningChain_Name". A skill that the record does not mention
        // counts as locked.
        if (!Player().SkillIsUnlocked.GetOr(skill, false)) return;
        AddIf(true, lines, fmt::format("<b>{}</b>: ", Translated(skill + "_Name")));
    }

    void AddPerCountFactors() {
        // Each factor is paired with the count that it is multiplied by. The first two counts are
        // stats themselves, and the other three are totals kept in the player's record.
        AddPerCount(Total("DamageMultiplier_PerSecondInTimerFlat", stats_.DamageMultiplier_PerSecondInTimer),
                    stats_.Timer.Value());
        AddPerCount(Total("DamageMultiplier_PerMonsterFlat", stats_.DamageMultiplier_PerMonster),
                    stats_.NumberOfMonsters.Value());
        AddPerCount(Total("DamageMultiplier_PerStatsInAllItemsEquippedFlat",
                          stats_.DamageMultiplier_PerStatsInAllItemsEquipped),
                    Player().TotalStatsInItemsEquipped);
        AddPerCount(Total("DamageMultiplier_PerLevelOfGemsFlat", stats_.DamageMultiplier_PerLevelOfGems),
                    Player().TotalGemsLeveledUp);
        AddPerCount(Total("DamageMultiplier_PerTotalShinyFoundFlat", stats_.DamageMultiplier_PerTotalShinyFound, 1),
                    Player().TotalShinyFound);
    }

    void AddPerCount(const Line& factor, double count) {
        if (factor.value <= kLeastPerCountFactor) return;
        // Multiplied before rounding, so the total can differ from what the printed factor
        // suggests: a factor of 1.4 shown as 1, with a count of 10, still gives 14%.
        const std::string percent = FormatFixed(static_cast<float>(factor.value * count), 0) + "%";
        text += fmt::format("{} ({})\n", factor.Text(),
                            LocalizerManager::GetTranslatedThenReplaceValues("Total_Stats_Text", percent));
    }

    // Bound before the constructor's body runs, which the Add methods called from there rely on.
    const PlayerStatsData& stats_ = PlayerStats();
};

}  // namespace

std::string ShownDamageText() {
    // The damage stat multiplied by the combined per-count factor, in readable form. The summary
    // opens with this same text, so the two cannot disagree.
    return MyExtensions::ToReadable(PlayerStats().ShownPerCountFactor() * PlayerStats().Damage.Value());
}

std::string StatsSummaryText() {
    // The text is moved out of the temporary Summary, not copied.
    return Summary().text;
}

/*
 * Keeps the shiny collection: the levels gained, the stats they add and the cards that show them.
 * A find enters through GainedAShiny, which raises the saved count, applies what the new level
 * adds and redraws the card. Stats are changed by increments and not rebuilt, so whatever was
 * added under one multiplier has to be taken away under the same one before another takes over.
 * Flags in the save record which extra stats have been granted, so that each is added once.
 */
#include "run/shinies/shiny_manager.h"

#include <fmt/format.h>

#include "engine/scene/registry.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "progression/shopping.h"
#include "root/helpers/chance.h"
#include "root/helpers/saturating.h"
#include "root/save/player_data.h"
#include "rules/database_manager.h"
#include "rules/definition_checks.h"
#include "rules/expression_evaluator.h"
#include "rules/hooks.h"
#include "run/services/fx_manager.h"
#include "shell/animators/on_hover_ui.h"

REGISTER_COMPONENT(ShinyManager);

namespace {

using ExpressionEvaluator::Evaluate;

constexpr int kTestLevels = 100;
constexpr std::array kShiniesNamedByRules{"Grass", "Fire", "Bird", "Lightning", "Angel", "Evil"};

int& CountOf(const ShinyInfo& shiny) {
    return Player().ShinyCounts[shiny.FunctionName];
}

bool CanFarm() {
    return PlayerStats().Well_ShinyCanBeChosenToFarm.IsOn();
}

const ShinyInfo* SelectedShiny() {
    return DatabaseManager::ShinyDict.GetOr(Player().SelectedShiny, nullptr);
}

double FarmMultiplier() {
    return PlayerStats().Well_ChosenShinyEffectMultiplier.Value();
}

// The flag is stored under the stat's functionName, so the extra stats of one shiny need different
// names to be granted separately.
bool& IsArmoredExtraGranted(const ShinyInfo& shiny, std::size_t i) {
    return Player().ArmoredShinyIsAppliedExtraStat[shiny.FunctionName][shiny.Armored_ExtraStat[i]->functionName()];
}

bool IsArmoredExtraDue(const ShinyInfo& shiny, std::size_t i, int count) {
    return count >= shiny.Armored_ExtraStatUnlockCount[i] && !IsArmoredExtraGranted(shiny, i);
}

bool IsSlimeExtraDue(const ShinyInfo& shiny, int count) {
    return shiny.ExtraStat && count >= shiny.ExtraStatUnlockCount &&
           !Player().ShinyIsAppliedExtraStat[shiny.FunctionName];
}

// Whether reaching this count is the first find, or earns an extra stat.
bool IsNews(const ShinyInfo& shiny, int count) {
    if (count == 1) return true;
    if (shiny.isSlimeShiny) return IsSlimeExtraDue(shiny, count);
    for (std::size_t i = 0; i < shiny.Armored_ExtraStat.size(); ++i) {
        if (IsArmoredExtraDue(shiny, i, count)) return true;
    }
    return false;
}

// Adds or takes away a multiple of a slime shiny's extra stat, if that has been granted.
void ApplySlimeExtra(const ShinyInfo& shiny, double multiplier, bool isAdd) {
    // The granted flag guards both directions, so a stat that was never added is not subtracted
    // either.
    if (!shiny.ExtraStat || !Player().ShinyIsAppliedExtraStat[shiny.FunctionName]) return;
    shiny.ExtraStat->Apply(Evaluate(shiny.ExtraStatValueEquation, 1) * multiplier, isAdd);
}

// An extra of 5 that goes from 1 to 2 loses 5 and gains 10. Nothing happens while the extra has
// not been granted.
void RescaleSlimeExtra(const ShinyInfo& shiny, double from, double to) {
    ApplySlimeExtra(shiny, from, false);
    ApplySlimeExtra(shiny, to, true);
}

[[noreturn]] void FailOnOrder(const ShinyInfo& shiny) {
    throw DataError(fmt::format("{}/{}.json: OrderOfAppearance: the collection has no free card in this place",
                                DataFolder::PathOf("definitions/ShinyInfos"), shiny.FunctionName));
}

}  // namespace

void ShinyManager::AwakeMe() {
    // Stops before the hooks are replaced and the cards wired if this manager did not become the
    // instance.
    if (!RegisterInstance()) return;
    for (const char* name : kShiniesNamedByRules) RequireRecord(DatabaseManager::ShinyDict, "ShinyInfos", name);
    FillHooks();
    WireShinyChildren(*ShinyUIParent, true);
    WireShinyChildren(*ArmoredShinyUIParent, false);
    ShowSlimeShinyButton->onClick = Action(this, "ShowGroup", true);
    ShowArmoredShinyButton->onClick = Action(this, "ShowGroup", false);
    // Run here to draw all the cards for the first time. Both groups must be wired by now, since a
    // redraw looks the card up in entries_ with at(), which throws when it is missing.
    PurchasedSelectShiny();
    RefreshArmoredShinyVisibility();
}

// The hooks hold a plain pointer to this manager, so they must not be called once it is gone.
void ShinyManager::FillHooks() {
    Hooks().PurchasedSelectShinyEffectMultiplier = [this](bool isAfter) {
        PurchasedSelectShinyEffectMultiplier(isAfter);
    };
    Hooks().PurchasedSelectShiny = [this] { PurchasedSelectShiny(); };
    Hooks().RefreshArmoredShinyVisibility = [this] { RefreshArmoredShinyVisibility(); };
    Hooks().ApplyArmoredShinyMainStatMultiplierDelta = [this](double oldMult, double newMult) {
        ApplyArmoredShinyMainStatMultiplierDelta(oldMult, newMult);
    };
}

// A card is shown once it has a shiny.
void ShinyManager::WireShinyChildren(Object& parent, bool isSlimeGroup) {
    // Being hidden also marks a card as free, so two shinies with the same OrderOfAppearance are
    // caught below when the second finds its card active.
    for (Object* card : parent.Children()) card->SetActive(false);
    for (const ShinyInfo* shiny : DatabaseManager::ShinyList) {
        if (shiny->isSlimeShiny != isSlimeGroup) continue;
        // A negative place turns into a huge unsigned number, so the single upper bound below
        // rejects it as well.
        const auto place = static_cast<std::size_t>(shiny->OrderOfAppearance);
        if (place >= parent.Children().size() || parent.Children()[place]->IsActiveSelf()) FailOnOrder(*shiny);
        Object& card = *parent.Children()[place];
        card.SetActive(true);
        card.Require<Button>().onClick = Action(this, "ClickedOnShiny", shiny->FunctionName);
        card.Require<OnHoverUI>().Init();
        // The key is the address of the definition, so later lookups have to pass the object from
        // the database and not a copy.
        entries_.emplace(shiny, ShinyEntry(*shiny, card));
    }
}

void ShinyManager::GainedAShiny(const ShinyInfo& shiny) {
    SaturatingAdd(CountOf(shiny));
    // Has to sit between the raised count and ApplyShinyStats: it judges the new count, and
    // applying the stats sets the granted flags that it reads.
    if (IsNews(shiny, CountOf(shiny))) {
        if (shiny.isSlimeShiny) RaiseBadge(UnlockableSystems::Shiny);
        entries_.at(&shiny).StartBreathing();
    }
    ApplyShinyStats(shiny);
    UpdateSingleShiny(shiny);
}

// Expects the count to have just risen by exactly one, and must run once for each level.
void ShinyManager::ApplyShinyStats(const ShinyInfo& shiny) {
    const int count = CountOf(shiny);
    if (shiny.MainStat) {
        // Adds only the difference to the level before: with an equation of 3 * count, going from
        // 4 to 5 adds 15 - 12 = 3.
        const double gain =
            Evaluate(shiny.MainStatValueEquation, count) - Evaluate(shiny.MainStatValueEquation, count - 1);
        shiny.MainStat->Apply(shiny.isSlimeShiny ? gain : gain * PlayerStats().ArmoredShinyMainStatMultiplier.Value());
    }
    if (!shiny.isSlimeShiny) return GrantArmoredExtraStats(shiny);
    if (!IsSlimeExtraDue(shiny, count)) return;
    // Set first, because ApplySlimeExtra does nothing while the flag is down.
    Player().ShinyIsAppliedExtraStat[shiny.FunctionName] = true;
    // A shiny that is already selected gets its extra at the farm multiplier straight away, since
    // that is the amount ClickedOnShiny takes back when the choice moves on.
    ApplySlimeExtra(shiny, SelectedShiny() == &shiny ? FarmMultiplier() : 1, true);
}

void ShinyManager::GrantArmoredExtraStats(const ShinyInfo& shiny) {
    for (std::size_t i = 0; i < shiny.Armored_ExtraStat.size(); ++i) {
        // Count and flag are read afresh on each turn. The gains below can raise this very shiny
        // and grant its later stats in a nested call, and the flags keep this loop from granting
        // those again.
        if (!IsArmoredExtraDue(shiny, i, CountOf(shiny))) continue;
        const StatInfo& stat = *shiny.Armored_ExtraStat[i];
        const double value = Evaluate(shiny.Armored_ExtraStatValueEquation[i], 1);
        stat.Apply(value);
        IsArmoredExtraGranted(shiny, i) = true;  // before the gains below, which come back here
        if (stat.functionName() == "Armored_GainAllShiniesPerLevelFlat") GainAllArmoredShinies(ToInt(value));
    }
}

void ShinyManager::GainAllArmoredShinies(int levels) {
    for (const ShinyInfo* shiny : DatabaseManager::ShinyList) {
        if (shiny->isSlimeShiny) continue;
        // Unlike a single find, this stops at the maximum: 5 levels for a shiny at 48 of 50 add 2.
        // The count is tested before each level because a nested gain may have moved it.
        for (int i = 0; i < levels && CountOf(*shiny) < shiny->MaxLevel; ++i) GainedAShiny(*shiny);
    }
}

// Corrects what the main stats have already added: a value of 40 and a multiplier going from 1 to
// 1.5 add 0.5 * 40 = 20, and the way back takes 20 away. The amount is kept positive and the
// direction is passed separately.
void ShinyManager::ApplyArmoredShinyMainStatMultiplierDelta(double oldMult, double newMult) {
    for (const ShinyInfo* shiny : DatabaseManager::ShinyList) {
        if (shiny->isSlimeShiny || !shiny->MainStat || CountOf(*shiny) <= 0) continue;
        const double value = std::abs(newMult - oldMult) * Evaluate(shiny->MainStatValueEquation, CountOf(*shiny));
        if (value == 0) continue;
        shiny->MainStat->Apply(value, newMult > oldMult);
        // The card reads the multiplier from the player's stats and not from newMult, so the stat
        // must already hold the new value for the text to agree.
        UpdateSingleShiny(*shiny);
    }
}

void ShinyManager::ClickedOnShiny(const std::string& shinyName) {
    const ShinyInfo& shiny = *DatabaseManager::ShinyDict[shinyName];
    if (!shiny.isSlimeShiny) return FXManager::instance->PlayUIClickSound();
    if (!CanFarm()) return;
    FXManager::instance->PlayUIClickSound();
    // Taken before the save is overwritten, since SelectedShiny goes by the saved name.
    const ShinyInfo* previous = SelectedShiny();
    Player().SelectedShiny = shinyName;
    // The old choice falls back to a multiplier of 1 before the new one is raised. A click on the
    // shiny already chosen goes through both steps and ends with the same stats.
    if (previous) {
        RescaleSlimeExtra(*previous, FarmMultiplier(), 1);
        UpdateSingleShiny(*previous);
    }
    RescaleSlimeExtra(shiny, 1, FarmMultiplier());
    UpdateSingleShiny(shiny);
}

// Meant to be called on both sides of a change: with false while the old multiplier is in force,
// then with true under the new one. For an extra of 5 and a multiplier going from 2 to 3, that
// takes 10 away and adds 15. One call without the other leaves the stat wrong.
void ShinyManager::PurchasedSelectShinyEffectMultiplier(bool isAfter) {
    const ShinyInfo* selected = SelectedShiny();
    if (!selected) return;
    ApplySlimeExtra(*selected, FarmMultiplier(), isAfter);
    if (isAfter) UpdateSingleShiny(*selected);
}

void ShinyManager::PurchasedSelectShiny() {
    // Shows the same group again, because the selection text depends on CanFarm, which may have
    // changed.
    ShowGroup(IsShowingSlimeGroup);
    for (const ShinyInfo* shiny : DatabaseManager::ShinyList) UpdateSingleShiny(*shiny);
}

void ShinyManager::ShowGroup(bool isSlime) {
    IsShowingSlimeGroup = isSlime;
    SelectShinyTextGo->SetActive(isSlime && CanFarm());
    ShinyUIParent->SetActive(isSlime);
    ArmoredShinyUIParent->SetActive(!isSlime);
    ShowSlimeShinyButton->Owner().Require<Image>().color = isSlime ? ButtonHighlightedColor : ButtonNormalColor;
    ShowArmoredShinyButton->Owner().Require<Image>().color = isSlime ? ButtonNormalColor : ButtonHighlightedColor;
}

void ShinyManager::RefreshArmoredShinyVisibility() {
    const bool isUnlocked = PlayerStats().IsUnlockedArmoreedShiny.IsOn();
    ShowSlimeShinyButton->Owner().SetActive(isUnlocked);
    ShowArmoredShinyButton->Owner().SetActive(isUnlocked);
    // With both buttons hidden the player could not leave the armored group, so the slime group is
    // brought back.
    if (!isUnlocked) ShowGroup(true);
}

void ShinyManager::UpdateSingleShiny(const ShinyInfo& shiny) {
    entries_.at(&shiny).Redraw(colors);
}

void ShinyManager::TestGainRandomArmoredShiny() {
    // A copy, so that the erasing below leaves the database's list alone.
    std::vector<const ShinyInfo*> open = DatabaseManager::ShinyList;
    std::erase_if(open,
                  [](const ShinyInfo* shiny) { return shiny->isSlimeShiny || CountOf(*shiny) >= shiny->MaxLevel; });
    if (open.empty()) return Log::Info("[Test] No armored shinies available to gain (all maxed or none defined).");
    const ShinyInfo& shiny = *MyExtensions::GetOneRandom(open);
    // GainedAShiny does not stop at the maximum, so a shiny at 45 of 50 ends at 145 or more.
    for (int i = 0; i < kTestLevels; ++i) GainedAShiny(shiny);
    Log::Info(fmt::format("[Test] Gained armored shiny: {} (count now {}/{})", shiny.FunctionName, CountOf(shiny),
                          shiny.MaxLevel));
}

/*
 * Draws one shiny's card from its definition and the saved count. Redraw sets the icon, colours,
 * shadow and highlight, then fills the labels with the name, count and stats, or with placeholders
 * while the count is zero. The texts are worked out on each call and nothing is watched, so after
 * a change of count, selection or multiplier the card stays as it was until the next Redraw.
 */
#include "run/shinies/shiny_entry.h"

#include <fmt/format.h>

#include "engine/scene/object.h"
#include "engine/ui/image.h"
#include "root/helpers/color_tags.h"
#include "root/helpers/interface_helpers.h"
#include "root/save/player_data.h"
#include "rules/expression_evaluator.h"
#include "rules/localizer_manager.h"
#include "shell/animators/breather.h"

namespace {

using ExpressionEvaluator::Evaluate;
using MyExtensions::ToColored;

constexpr std::string_view kUnknown = "? ? ?";
constexpr float kIconHeight = 75;
constexpr float kIconWidth = 250;

// The switch is asked as well, so a selection in the save neither lights up the card nor boosts
// its text while farming is off.
bool IsFarmed(const ShinyInfo& shiny) {
    return PlayerStats().Well_ShinyCanBeChosenToFarm.IsOn() && Player().SelectedShiny == shiny.FunctionName;
}

// A line that is not earned yet is dimmed and says what it takes.
std::string ExtraLine(const std::string& line, int count, int unlockCount, const ShinyEntryColors& colors) {
    // The unlock count itself is enough: with 10, a count of 10 shows the plain line and 9 the
    // dimmed one.
    if (count >= unlockCount) return line;
    const std::string note = Translated("ShinyRequires_Text", unlockCount);
    return ToColored(line, colors.ExtraStatLockedColor) + "\n" + ToColored(" (" + note + ")", colors.RequiresColor);
}

std::string SlimeDescription(const ShinyInfo& shiny, int count, const ShinyEntryColors& colors) {
    const std::string text = shiny.MainStat->Describe(Evaluate(shiny.MainStatValueEquation, count));
    if (!shiny.ExtraStat) return text;
    // The farming boost goes into the extra stat alone. An extra of 5 with a multiplier of 2 reads
    // 10 on the farmed card, even while the line is still locked.
    const double boost = IsFarmed(shiny) ? PlayerStats().Well_ChosenShinyEffectMultiplier.Value() : 1;
    const std::string extra = shiny.ExtraStat->Describe(Evaluate(shiny.ExtraStatValueEquation, 1) * boost);
    return text + "\n\n" + ExtraLine(extra, count, shiny.ExtraStatUnlockCount, colors);
}

// Each extra stat stays a secret until the one before it is earned.
std::string ArmoredDescription(const ShinyInfo& shiny, int count, const ShinyEntryColors& colors) {
    const double multiplier = PlayerStats().ArmoredShinyMainStatMultiplier.Value();
    std::string text = shiny.MainStat->Describe(Evaluate(shiny.MainStatValueEquation, count) * multiplier);
    for (std::size_t i = 0; i < shiny.Armored_ExtraStat.size(); ++i) {
        // With unlock counts of 5, 10 and 20, a count of 7 shows the first line plain, the second
        // dimmed with its requirement, and the third as question marks with its requirement. The
        // three Armored_ lists are read by the same index, so they must be equally long.
        const bool isSecret = i > 0 && count < shiny.Armored_ExtraStatUnlockCount[i - 1];
        const std::string line =
            isSecret ? std::string(kUnknown)
                     : shiny.Armored_ExtraStat[i]->Describe(Evaluate(shiny.Armored_ExtraStatValueEquation[i], 1));
        text += "\n\n\n" + ExtraLine(line, count, shiny.Armored_ExtraStatUnlockCount[i], colors);
    }
    return text;
}

}  // namespace

void ShinyEntry::Redraw(const ShinyEntryColors& colors) const {
    const int count = Player().ShinyCounts[shiny_.FunctionName];
    Image& icon = card_->At("Portrait/MonsterIcon").Require<Image>();
    icon.sprite = shiny_.Icon;
    icon.color = count > 0 ? colors.UnlockedColor : colors.LockedColor;
    // Follows the change of sprite, so that the limits are applied to the new picture.
    FunctionsNeeded::ConstrainImageSize(icon.Owner(), icon, kIconHeight, kIconWidth);
    // A map's at() throws for a missing key, so each rarity in use needs a colour.
    card_->Require<Image>().color = colors.CardColors.at(shiny_.Rarity);
    card_->At("Portrait/Shadow").SetActive(count > 0);
    card_->At("Highlighter").SetActive(IsFarmed(shiny_));
    count > 0 ? ShowFound(count, colors) : ShowUnknown();
}

void ShinyEntry::ShowFound(int count, const ShinyEntryColors& colors) const {
    SetLabel(*card_, "NamePlace/NameText", Translated(shiny_.FunctionName + "_Name"));
    // Finds go on past the maximum, so the count can be above it: with a maximum of 50, both 50
    // and 63 carry the note.
    SetLabel(*card_, "CountText",
             std::to_string(count) + (count >= shiny_.MaxLevel ? " (" + Translated("Max_Text") + ")" : ""));
    // Both description functions dereference MainStat without a test, so a shiny that has none
    // must not reach them.
    if (shiny_.MainStat)
        SetLabel(*card_, "DescText",
                 (shiny_.isSlimeShiny ? SlimeDescription : ArmoredDescription)(shiny_, count, colors));
    card_->At("Portrait/Shadow").SetSize(shiny_.Shadow_Size);
    card_->At("Portrait/Shadow").SetAnchoredPosition(shiny_.Shadow_Pos);
}

void ShinyEntry::ShowUnknown() const {
    SetLabel(*card_, "NamePlace/NameText", kUnknown);
    SetLabel(*card_, "CountText", "");
    // The text goes by rarity alone, so the card does not give away which shiny it hides.
    SetLabel(*card_, "DescText", Translated(fmt::format("{}_Shiny_Text", EnumName(shiny_.Rarity))));
}

void ShinyEntry::StartBreathing() const {
    card_->Require<Breather>().StartBreathing();
}

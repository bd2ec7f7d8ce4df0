#include "run/shinies/shiny_entry.h"

#include <fmt/format.h>

#include "engine/scene/object.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "root/helpers/color_tags.h"
#include "root/helpers/interface_helpers.h"
#include "root/save/player_data.h"
#include "rules/definitions/shiny_info.h"
#include "rules/expression_evaluator.h"
#include "rules/localizer_manager.h"
#include "shell/animators/breather.h"

namespace {

using ExpressionEvaluator::Evaluate;
using MyExtensions::ToColored;

constexpr std::string_view kUnknown = "? ? ?";
constexpr float kIconHeight = 75;
constexpr float kIconWidth = 250;

bool IsFarmed(const ShinyInfo& shiny) {
    return PlayerStats().Well_ShinyCanBeChosenToFarm.IsOn() && Player().SelectedShiny == shiny.FunctionName;
}

std::string Line(const StatInfo& stat, double value) {
    return stat.GetValueDescText_SingleOrMultipleValues({value}, false);
}

// A line that is not earned yet is dimmed and says what it takes.
std::string ExtraLine(const std::string& line, int count, int unlockCount, const ShinyEntryColors& colors) {
    if (count >= unlockCount) return line;
    const std::string note =
        LocalizerManager::GetTranslatedThenReplaceValues("ShinyRequires_Text", std::to_string(unlockCount));
    return ToColored(line, colors.ExtraStatLockedColor) + "\n" + ToColored(" (" + note + ")", colors.RequiresColor);
}

std::string SlimeDescription(const ShinyInfo& shiny, int count, const ShinyEntryColors& colors) {
    const std::string text = Line(*shiny.MainStat, Evaluate(shiny.MainStatValueEquation, count));
    if (!shiny.ExtraStat) return text;
    const double boost = IsFarmed(shiny) ? PlayerStats().Well_ChosenShinyEffectMultiplier.Value() : 1;
    const std::string extra = Line(*shiny.ExtraStat, Evaluate(shiny.ExtraStatValueEquation, 1) * boost);
    return text + "\n\n" + ExtraLine(extra, count, shiny.ExtraStatUnlockCount, colors);
}

// Each extra stat stays a secret until the one before it is earned.
std::string ArmoredDescription(const ShinyInfo& shiny, int count, const ShinyEntryColors& colors) {
    const double multiplier = PlayerStats().ArmoredShinyMainStatMultiplier.Value();
    std::string text = Line(*shiny.MainStat, Evaluate(shiny.MainStatValueEquation, count) * multiplier);
    for (std::size_t i = 0; i < shiny.Armored_ExtraStat.size(); ++i) {
        const bool isSecret = i > 0 && count < shiny.Armored_ExtraStatUnlockCount[i - 1];
        const std::string line =
            isSecret ? std::string(kUnknown)
                     : Line(*shiny.Armored_ExtraStat[i], Evaluate(shiny.Armored_ExtraStatValueEquation[i], 1));
        text += "\n\n\n" + ExtraLine(line, count, shiny.Armored_ExtraStatUnlockCount[i], colors);
    }
    return text;
}

void SetText(const Object& card, std::string_view label, std::string_view text) {
    card.At(label).Require<Label>().SetText(text);
}

}  // namespace

void ShinyEntry::Redraw(const ShinyEntryColors& colors) const {
    const int count = Player().ShinyCounts[shiny_.FunctionName];
    Image& icon = card_->At("Portrait/MonsterIcon").Require<Image>();
    icon.sprite = shiny_.Icon;
    icon.color = count > 0 ? colors.UnlockedColor : colors.LockedColor;
    FunctionsNeeded::ConstrainImageSize(icon.Owner(), icon, kIconHeight, kIconWidth);
    card_->At("Portrait/Shadow").SetActive(count > 0);
    card_->At("Highlighter").SetActive(IsFarmed(shiny_));
    count > 0 ? ShowFound(count, colors) : ShowUnknown();
}

void ShinyEntry::ShowFound(int count, const ShinyEntryColors& colors) const {
    const auto text = LocalizerManager::GetTranslatedValue;
    SetText(*card_, "NamePlace/NameText", text(shiny_.FunctionName + "_Name"));
    SetText(*card_, "CountText",
            std::to_string(count) + (count >= shiny_.MaxLevel ? " (" + text("Max_Text") + ")" : ""));
    if (shiny_.MainStat)
        SetText(*card_, "DescText",
                (shiny_.isSlimeShiny ? SlimeDescription : ArmoredDescription)(shiny_, count, colors));
    card_->At("Portrait/Shadow").SetSize(shiny_.Shadow_Size);
    card_->At("Portrait/Shadow").SetAnchoredPosition(shiny_.Shadow_Pos);
}

void ShinyEntry::ShowUnknown() const {
    SetText(*card_, "NamePlace/NameText", kUnknown);
    SetText(*card_, "CountText", "");
    SetText(*card_, "DescText",
            LocalizerManager::GetTranslatedValue(fmt::format("{}_Shiny_Text", EnumName(shiny_.Rarity))));
}

void ShinyEntry::StartBreathing() const {
    card_->Require<Breather>().StartBreathing();
}

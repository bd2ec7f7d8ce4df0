/*
 * Fills one shared panel with a hint, a power or the boss slot. Each of the three public methods
 * repaints the panel and then sets name, text and button through the private helpers, because
 * whatever the previous slot left behind would otherwise stay visible. Levels and prices are read
 * afresh from WellPowers and the save, so the panel has to be shown again after either changes.
 */
#include "progression/well/well_description.h"

#include <array>

#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "progression/well/well_powers.h"
#include "root/helpers/price_text.h"
#include "root/save/player_data.h"
#include "rules/balance.h"
#include "rules/definitions/well_info.h"
#include "rules/localizer_manager.h"

namespace {

constexpr const char* kSecret = "? ? ?";

// By the level that the power has.
constexpr std::array kNextStepKeys{"Unlock_Text", "Empower_Text", "Exalt_Text"};
// Indexed by a level of 2 or 3. Levels 0 and 1 always have a next step on offer, so PowerCaption
// does not look them up here, and PowerText asks for level + 1 from level 1 upwards.
constexpr std::array kRankKeys{"", "", "Empowered_Text", "Exalted_Text"};

// The first tier and all that are owned, then the one on offer, faded.
std::string PowerText(const WellInfo& power) {
    const int level = WellPowers::LevelOf(power);
    std::string text = WellPowers::DescribeTier(power, 1);
    for (int owned = 2; owned <= level; ++owned) text += "\n" + WellPowers::DescribeTier(power, owned);
    // At level 0 the first tier is itself the one on offer and is already in the text. At level 1
    // the text is tier 1, then tier 2 faded behind its rank name.
    if (level == 0 || !WellPowers::NextLevelCost(power)) return text;
    return text + "\n" + Translated(kRankKeys[level + 1]) + ": <alpha=88f>" +
           WellPowers::DescribeTier(power, level + 1);
}

std::string PowerCaption(const WellInfo& power) {
    const int level = WellPowers::LevelOf(power);
    const std::optional<int> cost = WellPowers::NextLevelCost(power);
    // No cost means the power is at its limit, so the caption is the rank it holds. At level 1 it
    // would be the Empower text with a price of 2.
    if (!cost) return Translated(kRankKeys[level]);
    return Translated(kNextStepKeys[level]) + "\n" + PriceText(Currencies::WellCurrency, *cost);
}

}  // namespace

void WellDescription::ShowHint() {
    Paint(Level1Colors);
    NameGO->SetActive(false);
    ShowCentredText(Translated("ClickOnAnyWellPower_Text"), CenterLocalXPosForDesc.y);
}

void WellDescription::ShowPower(const WellInfo& power) {
    Paint(Level1Colors);
    ShowName(Translated("WellName_" + power.FunctionName));
    ShowTextBesideButton(PowerText(power), PowerCaption(power));
}

void WellDescription::ShowBossSlot() {
    Paint(RedColors);
    if (Player().WellFillCount < Balance::MaxWellFillCount) {
        ShowName(kSecret);
        ShowCentredText(Translated("FillTheWellXTimes_Text", Balance::MaxWellFillCount), LeftLocalXPosForDesc.y);
    } else if (Player().isUnlockedBosses) {
        ShowName(Translated("BossUnlock_Name"));
        ShowTextBesideButton(Translated("BossUnlock_Desc"), Translated("BossUnlock_Button"));
    } else {
        // The Well is full and the boss run is unbought. ShowCentredText hides the button, so
        // ShowButton has to come after it.
        ShowName(kSecret);
        ShowCentredText("", LeftLocalXPosForDesc.y);
        ShowButton(kSecret, CenterLocalXPosForButton);
    }
}

void WellDescription::Paint(const WellDescriptionColors& colors) {
    DescBGImage->color = colors.DescBG;
    DescNameImage->color = colors.DescName;
    DescButtonImage->color = colors.DescButton;
    NameText->color = colors.Name;
    DescText->color = colors.DescText;
}

void WellDescription::ShowName(const std::string& name) {
    NameGO->SetActive(true);
    NameText->SetText(name);
}

void WellDescription::ShowCentredText(const std::string& text, float y) {
    ButtonGO->SetActive(false);
    DescText->SetText(text);
    DescText->style.align = TextAlign::Center;
    DescText->Owner().SetLocalPosition({CenterLocalXPosForDesc.x, y});
}

void WellDescription::ShowButton(const std::string& caption, Vec2 position) {
    ButtonGO->SetActive(true);
    ButtonGO->SetLocalPosition(position);
    ButtonText->SetText(caption);
}

void WellDescription::ShowTextBesideButton(const std::string& text, const std::string& caption) {
    DescText->SetText(text);
    DescText->style.align = TextAlign::Left;
    DescText->Owner().SetLocalPosition(LeftLocalXPosForDesc);
    ShowButton(caption, RightLocalXPosForButton);
}

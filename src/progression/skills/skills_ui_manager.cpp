/*
 * Runs the screen on which skills are unlocked and their rows upgraded. AwakeMe builds one panel
 * for each skill in the database and ties its buttons to the two click handlers. A click checks
 * the rules, spends, changes the saved player data, and then redraws that skill's panel. The
 * levels live in the player data and the panels hold none of them, so the screen can be redrawn
 * from there at any time. A change of the currency refreshes the buttons of all panels.
 */
#include "progression/skills/skills_ui_manager.h"

#include <fmt/format.h>

#include "engine/scene/registry.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "progression/shopping.h"
#include "root/helpers/interface_helpers.h"
#include "root/helpers/price_text.h"
#include "root/save/player_data.h"
#include "rules/database_manager.h"
#include "rules/expression_evaluator.h"
#include "rules/hooks.h"
#include "rules/localizer_manager.h"
#include "run/player_manager.h"
#include "run/skills/skill_places.h"
#include "shell/platform/achievements_manager.h"

REGISTER_COMPONENT(SkillsUIManager);

namespace {

constexpr Currencies kCurrency = Currencies::LevelPoints;
constexpr float kIconSide = 45;

// Skill names on the left, achievement names on the right. A skill that is not listed unlocks
// without an achievement.
constexpr std::pair<std::string_view, const char*> kUnlockAchievements[] = {
    {"LightningChain", "SkillLC"},
    {"RainOfArrows", "SkillRoA"},
    {"KnightSlash", "SkillKnight"},
    {"VampireExplosion", "SkillVamp"},
};

bool IsUnlocked(const SkillDetailInfo& skill) {
    return Player().SkillIsUnlocked[skill.functionName];
}

bool HasLevelToUnlock(const SkillDetailInfo& skill) {
    return Player().PlayerLevel >= skill.UnlockLevel;
}

// The last equation belongs to the special upgrade: with four equations, rows 0 to 2 are regular
// and row 3 is special.
int SpecialRowOf(const SkillDetailInfo& skill) {
    return static_cast<int>(skill.StatValueCostEquations.size()) - 1;
}

// Returns a reference into the player data, so that a purchase can raise the level in place.
int& LevelOf(const SkillDetailInfo& skill, int row) {
    return Player().SkillUpgradesLevels[skill.functionName].at(row);
}

double ValueAt(const SkillDetailInfo& skill, int row, int level) {
    return ExpressionEvaluator::Evaluate(skill.StatValueCostEquations.at(row).valueEquation, level);
}

// The price of the next level, not of the present one: a row at level 0 evaluates its formula at
// 1, a row at level 2 at 3. The label, the affordability check and the payment all use this
// rounded figure, so they agree.
int PriceOf(const SkillDetailInfo& skill, int row) {
    const std::string& formula = skill.StatValueCostEquations.at(row).costEquation;
    return RoundToInt(static_cast<float>(ExpressionEvaluator::Evaluate(formula, LevelOf(skill, row) + 1.0)));
}

Button& UnlockButtonOf(const Object& panel) {
    return panel.At("UnlockButton").Require<Button>();
}

Button& PurchaseButtonOf(const Object& row) {
    return row.At("PurchaseButton").Require<Button>();
}

void ShowTitle(const SkillDetailInfo& skill, const Object& panel) {
    SkillPlaces::ShowIcon(skill, panel.At("Top/IconPlace/Icon"), kIconSide);
    panel.At("Top/IconPlace/Border").Require<Image>().color = skill.iconColor;
    panel.At("Top/SkillName").Require<Label>().color = skill.iconColor;
    SetLabel(panel, "Top/SkillName", Translated(skill.functionName + "_Name"));
}

// While the player's level is too low, the level needed takes the place of the price.
std::string UnlockText(const SkillDetailInfo& skill) {
    if (!HasLevelToUnlock(skill)) return Translated("UnlockableLevel_Text", skill.UnlockLevel);
    return Translated("Unlock_Text") + "  " + WholePriceText(kCurrency, skill.UnlockCost);
}

void ShowOffer(const SkillDetailInfo& skill, const Object& panel) {
    panel.At("Showcase/Picture").Require<Image>().sprite = skill.icon;
    SetLabel(panel, "Showcase/Description", Translated(skill.functionName + "_Desc"));
    SetLabel(panel, "UnlockButton/CostText", UnlockText(skill));
    // These two hang directly under the panel, not under UpgradesParent, so hiding that parent in
    // ShowPanel does not hide them.
    panel.At("MaxOutForSpecial").SetActive(false);
    panel.At("SpecialUpgrade").SetActive(false);
}

}  // namespace

void SkillsUIManager::AwakeMe() {
    // An instance that fails to register stops here, before it subscribes or takes over the hook.
    if (!RegisterInstance()) return;
    auto& onLevelPointsChange = PlayerManager::instance->OnCurrencyChange[kCurrency];
    onLevelPointsChange.Subscribe(this, &SkillsUIManager::ManageAllPurchaseButtons);
    Hooks().UpdateAllSkillUI = [this] { UpdateAllSkillUI(); };
    SkillPlaces::Check(*SkillDetailsParent);
    for (const SkillDetailInfo* skill : DatabaseManager::SkillDetailList) AddPanel(*skill);
    // Comes last because it walks panels_, which the loop above has just filled.
    UpdateAllSkillUI();
}

void SkillsUIManager::AddPanel(const SkillDetailInfo& skill) {
    Object& object = SkillPlaces::PlaceOf(skill, *SkillDetailsParent);
    const std::vector<Object*>& regularRows = object.At("UpgradesParent").Children();
    // A row's index here must equal the index of its equation. The regular rows come in child
    // order and the special one is added after them, so UpgradesParent needs one child fewer than
    // the skill has equations: three children and four equations put the special row at 3, where
    // SpecialRowOf looks for it.
    Panel panel{&skill, object, {regularRows.begin(), regularRows.end()}};
    panel.rows.emplace_back(object.At("SpecialUpgrade"));

    object.At("SpecialUpgrade/Picture").Require<Image>().sprite = skill.SpecialProjectile->Icon_Large;
    // The handler is named by a string, which has to match the one listed in Handlers.
    UnlockButtonOf(object).onClick = Action(this, "ClickedOnUnlockSkill", skill.functionName);
    for (int row = 0; row <= SpecialRowOf(skill); ++row) {
        PurchaseButtonOf(*panel.rows.at(row)).onClick = Action(this, "ClickedOnUpgradeSkill", skill.functionName, row);
    }
    panels_.push_back(std::move(panel));
}

void SkillsUIManager::ClickedOnUnlockSkill(const std::string& skillName) {
    const SkillDetailInfo& skill = *DatabaseManager::SkillDetailDict[skillName];
    // The test for an unlocked skill comes first, so that a repeated click does not pay a second
    // time.
    if (IsUnlocked(skill) || !SpendWithClick(kCurrency, skill.UnlockCost)) return;
    Player().SkillIsUnlocked[skillName] = true;
    for (const auto& [name, achievement] : kUnlockAchievements) {
        if (name == skillName) AchievementsManager::instance->UnlockAchievement(achievement);
    }
    UpdateSkillUI(skill);
}

void SkillsUIManager::ClickedOnUpgradeSkill(const std::string& skillName, int upgradeIndex) {
    const SkillDetailInfo& skill = *DatabaseManager::SkillDetailDict[skillName];
    // The limit and the price are checked before anything is spent. The price is also worked out
    // before the level rises, since PriceOf depends on the level.
    if (!CanUpgrade(skill, upgradeIndex) || !SpendWithClick(kCurrency, PriceOf(skill, upgradeIndex))) return;
    // Must come before ApplySkillUpgrade, which takes the level it finds as the one just bought.
    ++LevelOf(skill, upgradeIndex);
    ApplySkillUpgrade(skill, upgradeIndex);
    UpdateSkillUI(skill);
}

void SkillsUIManager::ApplySkillUpgrade(const SkillDetailInfo& skill, int upgradeIndex) {
    const int level = LevelOf(skill, upgradeIndex);
    // The stat receives the difference between two levels, since the earlier levels were added
    // when they were bought. If the equation gives 10 at level 2 and 15 at level 3, buying level 3
    // adds 5.
    const double gain = ValueAt(skill, upgradeIndex, level) - ValueAt(skill, upgradeIndex, level - 1);
    skill.StatValueCostEquations[upgradeIndex].stat->Apply(gain);
}

int SkillsUIManager::GetEffectiveMaxLevel() const {
    return MaxLevel + PlayerStats().AdditionalMaxLevelOfSkills.Value();
}

int SkillsUIManager::MaxLevelOf(const SkillDetailInfo& skill, int upgradeIndex) const {
    return upgradeIndex == SpecialRowOf(skill) ? GetSpecialUpgradeMaxLevel() : GetEffectiveMaxLevel();
}

bool SkillsUIManager::CanUpgrade(const SkillDetailInfo& skill, int row) const {
    return LevelOf(skill, row) < MaxLevelOf(skill, row) && CanAfford(kCurrency, PriceOf(skill, row));
}

void SkillsUIManager::UpdateAllSkillUI() {
    for (const Panel& panel : panels_) ShowPanel(panel);
    ManageAllPurchaseButtons();
}

void SkillsUIManager::UpdateSkillUI(const SkillDetailInfo& skill) {
    // Panels are found by the skill's address and the result is used unchecked, so the skill must
    // be the very object that AddPanel was given.
    ShowPanel(*std::ranges::find(panels_, &skill, &Panel::skill));
    // A purchase leaves less to spend, which can change the buttons of the other panels too.
    ManageAllPurchaseButtons();
}

void SkillsUIManager::ShowPanel(const Panel& panel) const {
    const SkillDetailInfo& skill = *panel.skill;
    const bool isUnlocked = IsUnlocked(skill);
    for (const char* part : {"Showcase", "UnlockButton"}) panel.object->At(part).SetActive(!isUnlocked);
    for (const char* part : {"Sockets", "UpgradesParent"}) panel.object->At(part).SetActive(isUnlocked);
    ShowTitle(skill, *panel.object);
    isUnlocked ? ShowRows(panel) : ShowOffer(skill, *panel.object);
}

// Each regular row is revealed by a level in the one before it.
void SkillsUIManager::ShowRows(const Panel& panel) const {
    const int specialRow = SpecialRowOf(*panel.skill);
    bool areAllBegun = true;
    bool areAllMaxed = true;
    for (int row = 0; row < specialRow; ++row) {
        // The row is shown before its own level is counted, so the flag speaks only for the rows
        // before it and row 0 is shown in any case. With levels 2, 0 and 0, the first two rows
        // appear and the third stays hidden.
        ShowRow(panel, row, areAllBegun);
        areAllBegun &= LevelOf(*panel.skill, row) >= 1;
        // Compares with the base limit, not the effective one. With a base of 3 and a bonus of 2,
        // rows can go on to 5, yet the special row appears once they all reach 3.
        areAllMaxed &= LevelOf(*panel.skill, row) >= MaxLevel;
    }
    ShowRow(panel, specialRow, areAllMaxed);
    // The hint fills the gap between the two stages: levels 3, 1 and 2 show it, while 3, 3 and 3
    // show the special row in its place.
    panel.object->At("MaxOutForSpecial").SetActive(areAllBegun && !areAllMaxed);
}

void SkillsUIManager::ShowRow(const Panel& panel, int row, bool isShown) const {
    Object& object = *panel.rows[row];
    object.SetActive(isShown);
    if (!isShown) return;

    const SkillDetailInfo& skill = *panel.skill;
    const StatInfo& stat = *skill.StatValueCostEquations[row].stat;
    const int level = LevelOf(skill, row);
    const int limit = MaxLevelOf(skill, row);
    // A row that has not been bought yet describes what its first level would give.
    const double value = ValueAt(skill, row, std::max(level, 1));
    SetLabel(object, "UpgradeText", stat.Describe(value));
    SetLabel(object, "LevelText", fmt::format("{} / {}", level, limit));
    SetLabel(object, "PurchaseButton/CostText",
             level < limit ? WholePriceText(kCurrency, PriceOf(skill, row)) : Translated("Max_Text"));
}

void SkillsUIManager::ManageAllPurchaseButtons() {
    for (const Panel& panel : panels_) {
        const SkillDetailInfo& skill = *panel.skill;
        if (!IsUnlocked(skill)) {
            UnlockButtonOf(*panel.object).interactable =
                HasLevelToUnlock(skill) && CanAfford(kCurrency, skill.UnlockCost);
            // The rows of a locked skill are hidden, so their buttons can wait until it is
            // unlocked.
            continue;
        }
        for (int row = 0; row <= SpecialRowOf(skill); ++row) {
            // The same test guards the click handler, so an enabled button and an accepted click
            // follow one rule.
            PurchaseButtonOf(*panel.rows[row]).interactable = CanUpgrade(skill, row);
        }
    }
}

void SkillsUIManager::CheckNotifications_EndRun() {
    const auto hasPurchase = [this](const Panel& panel) { return HasAffordablePurchase(*panel.skill); };
    // The search stops at the first skill with something to buy, and one badge is raised however
    // many there are.
    if (std::ranges::any_of(panels_, hasPurchase)) RaiseBadge(UnlockableSystems::Skills);
}

// Rows that are still hidden count, and so does a locked skill whatever the player's level.
bool SkillsUIManager::HasAffordablePurchase(const SkillDetailInfo& skill) const {
    if (!IsUnlocked(skill)) return CanAfford(kCurrency, skill.UnlockCost);
    for (int row = 0; row <= SpecialRowOf(skill); ++row) {
        if (CanUpgrade(skill, row)) return true;
    }
    return false;
}

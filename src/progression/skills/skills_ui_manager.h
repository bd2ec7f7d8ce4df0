#pragma once

#include <string>
#include <vector>

#include "engine/scene/singleton.h"

struct SkillDetailInfo;

// The skills screen, on which LevelPoints unlock skills and raise their upgrade rows.
class SkillsUIManager : public Singleton<SkillsUIManager> {
public:
    Handle<Object> SkillDetailsParent;  // child k is the panel of the skill whose OrderOfAppearance is k
    int MaxLevel = 3;                   // the regular rows' base limit, which also reveals the special row
    int MaxLevelForSpecial = 1;

    void Fields(auto& field) {
        field("SkillDetailsParent", SkillDetailsParent);
        field("MaxLevel", MaxLevel);
        field("MaxLevelForSpecial", MaxLevelForSpecial);
    }

    static void Handlers(auto& handler) {
        handler("ClickedOnUnlockSkill", &SkillsUIManager::ClickedOnUnlockSkill);
        handler("ClickedOnUpgradeSkill", &SkillsUIManager::ClickedOnUpgradeSkill);
    }

    void AwakeMe();

    // Only the button's state asks for the player level.
    void ClickedOnUnlockSkill(const std::string& skillName);
    // Buys a row whether or not the screen shows it yet.
    void ClickedOnUpgradeSkill(const std::string& skillName, int upgradeIndex);
    // Adds what the row's present level gives over the one before.
    void ApplySkillUpgrade(const SkillDetailInfo& skill, int upgradeIndex);

    int GetEffectiveMaxLevel() const;
    int GetSpecialUpgradeMaxLevel() const { return MaxLevelForSpecial; }
    // The limit of that row: the last one is the special upgrade.
    int MaxLevelOf(const SkillDetailInfo& skill, int upgradeIndex) const;

    void UpdateAllSkillUI();
    void UpdateSkillUI(const SkillDetailInfo& skill);
    void ManageAllPurchaseButtons();
    void CheckNotifications_EndRun();

private:
    struct Panel {
        const SkillDetailInfo* skill;
        Handle<Object> object;
        std::vector<Handle<Object>> rows;  // the special row last
    };

    void AddPanel(const SkillDetailInfo& skill);
    void ShowPanel(const Panel& panel) const;
    void ShowRows(const Panel& panel) const;
    void ShowRow(const Panel& panel, int row, bool isShown) const;

    bool CanUpgrade(const SkillDetailInfo& skill, int row) const;
    bool HasAffordablePurchase(const SkillDetailInfo& skill) const;

    std::vector<Panel> panels_;
};

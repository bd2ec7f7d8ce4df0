#pragma once

#include <string>

#include "engine/core/color.h"
#include "engine/core/strings.h"
#include "engine/scene/singleton.h"

class Button;
class Label;
struct CharacterStatInfo;

// The archer screen: sells the levels of the archer's stats, and his own levels, which open more of them.
class CharacterUIManager : public Singleton<CharacterUIManager> {
public:
    static constexpr int MaxCharacterLevel = 50;
    static constexpr int Archer_DamagePerLevel = 10;  // percent

    Handle<Object> StatsParent;  // one child for each stat
    Color DescTextLockedColor, DescTextUnlockedColor;
    Handle<Label> DamageText;
    Handle<Button> LevelCharacterButton;
    Handle<Label> LevelCharacterText;

    void Fields(auto& field) {
        field("StatsParent", StatsParent);
        field("DescTextLockedColor", DescTextLockedColor);
        field("DescTextUnlockedColor", DescTextUnlockedColor);
        field("DamageText", DamageText);
        field("LevelCharacterButton", LevelCharacterButton);
        field("LevelCharacterText", LevelCharacterText);
    }

    static void Handlers(auto& handler) {
        handler("ClickedOnLevelStat", &CharacterUIManager::ClickedOnLevelStat);
        handler("ClickedOnLevelCharacter", &CharacterUIManager::ClickedOnLevelCharacter);
    }

    void AwakeMe();

    // Does not ask whether the row is still locked.
    void ClickedOnLevelStat(const std::string& statName);
    void ClickedOnLevelCharacter();

    static int GetEffectiveMaxLevel(const CharacterStatInfo& stat);
    static int GetEffectiveMaxCharacterLevel();
    static double EvaluateValue(const CharacterStatInfo& stat, int level);
    // Infinite for a level that does not exist.
    static double EvaluateCost(const CharacterStatInfo& stat, int level);
    static std::string GetDescriptionText(const CharacterStatInfo& stat, float value);
    // The step that the stat's current level added.
    static void ApplyRemoveStat(const std::string& statName, bool isApply);

    void UpdateStat(const std::string& statName);
    void ManageAllLevelStatButtons();
    void ManageLevelCharacterText();
    void UpdateDamageText();
    void RefreshCharacterLevelUI();
    void RefreshAllStats();

    // Raises the tab's badge when there is something new to buy.
    void CheckNotifications_EndRun() const;

private:
    void BindRows();

    StringMap<Handle<Object>> rows_;
};

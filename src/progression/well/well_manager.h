#pragma once

#include <array>
#include <string>

#include "engine/scene/singleton.h"
#include "progression/well/well_description.h"
#include "root/helpers/bar_selfer.h"

class Button;
struct WellInfo;

// The Well: kills fill it, fills buy its powers, and the last fill opens the boss run. It stands on the field as well
// as on its screen.
class WellManager : public Singleton<WellManager> {
public:
    static constexpr int kNoSlot = -1;
    static constexpr int kBossSlot = 8;  // the powers have the slots before it
    static constexpr double ResetCostMultiplier = 15;

    bool isWellInRun = false;  // it stands on the field in this run

    Handle<Object> WellGO;
    Handle<Object> WellTransform;
    Handle<Object> WellTopCenter;
    Handle<Object> WellTrails;  // their parent, on the field: the manager itself moves with its screen

    BarSelfer WellBar;
    Handle<Label> FillCountText;
    std::vector<Handle<Object>> WellStatsGos;  // by slot
    std::vector<Color> StatBGColors;           // by the power's level
    std::vector<Color> StatIconColors;
    WellDescription Description;
    Handle<Button> ResetButton;
    Handle<Label> ResetButtonText;

    void Fields(auto& field) {
        field("WellGO", WellGO);
        field("WellTransform", WellTransform);
        field("WellTopCenter", WellTopCenter);
        field("WellTrails", WellTrails);
        field("WellBar", WellBar);
        field("FillCountText", FillCountText);
        field("WellStatsGos", WellStatsGos);
        field("StatBGColors", StatBGColors);
        field("StatIconColors", StatIconColors);
        field("Description", Description);
        field("ResetButton", ResetButton);
        field("ResetButtonText", ResetButtonText);
    }

    static void Handlers(auto& handler) {
        handler("ClickedOnWellPower", &WellManager::ClickedOnWellPower);
        handler("ClickedOnUpgrade", &WellManager::ClickedOnUpgrade);
        handler("ClickedOnReset", &WellManager::ClickedOnReset);
    }

    void AwakeMe();
    void UnlockedWellSystem();

    // --- In a run
    void CheckWellInRun();
    void StartRun() { CheckWellInRun(); }
    void EndRun();
    void MonsterDiedGainExp();
    void FireTrailEffect(Vec2 startPos);
    void BounceWell();

    // --- On the screen
    void GainWellCurrency_Azrar();
    void ClickedOnWellPower(int order);
    void ClickedOnUpgrade();
    void ClickedOnReset();
    void RefreshCurrentDesc() { UpdateDesc(CurrentClickedWellPower_Order_); }
    void ManageUpgradeButton();
    void ManageResetButton();

    static double ResetCost();
    // The Well is full, and the boss run that it opens has not been bought.
    static bool IsBossRunOnOffer();

private:
    void CompleteFill();
    void ManageBarAndFillCount();

    void AssignPowersToSlots();
    void BindSlots();
    void UpdateWellPower(int order);
    void UpdateDesc(int order);
    void UpdateResetCost();
    // Null for the boss slot and when nothing is selected.
    const WellInfo* SelectedPower() const;
    void BuyLevel(const WellInfo& power);

    std::array<const WellInfo*, kBossSlot> powers_{};  // by slot
    int CurrentClickedWellPower_Order_ = kNoSlot;
};

#pragma once

#include <string>
#include <vector>

#include "engine/scene/singleton.h"
#include "progression/gems/gem_slot_view.h"

struct GemSavedData;

// The three gem slots. A gem holds a drawn stat for every level; those of the levels bought, up to the limit, count.
class GemsManager : public Singleton<GemsManager> {
public:
    Handle<Object> GemsParent;  // one child for each slot
    std::vector<SpriteRef> GemsIcons;

    void Fields(auto& field) {
        field("GemsParent", GemsParent);
        field("GemsIcons", GemsIcons);
    }

    static void Handlers(auto& handler) {
        handler("ClickedOnLevel", &GemsManager::ClickedOnLevel);
        handler("ClickedOnReroll", &GemsManager::ClickedOnReroll);
        handler("ClickedOnUnlock", &GemsManager::ClickedOnUnlock);
    }

    void AwakeMe();
    // Gives the free first gem.
    void UnlockedTheSystem();
    void CheckNotifications_EndRun();

    void ClickedOnLevel(int gemIndex);
    void ClickedOnReroll(int gemIndex);
    void ClickedOnUnlock(int gemIndex);

    // Draws the slot's gem anew at the level it has.
    void GenerateANewGem(int gemIndex);
    // A multiplier below 1 stands for the level's own.
    static void ApplyRemoveStat(const std::string& gemStatName, int LevelOfStat, float multiplier, bool isApply,
                                float gemValuesMultiplier);

    static int GetCurrentMaxGemLevel();
    // Of the next level; none at the limit, or without a gem.
    static std::optional<double> LevelPrice(int gemIndex);
    static double GetEffectiveGemRerollCost(int currentLevel);

    // Called before and after the Well's multiplier of the first levels changes.
    void PurchasedResetEffectOfGems(bool isAfter);
    void RefreshGemsStatLimit();
    void RefreshAllGemsUI();

private:
    void WireSlots();
    void UpdateGem(int gemIndex);
    void ManageAllGemsButtons();

    std::vector<GemSlotView> slots_;
    int CachedNumberOfStatsInGems_ = -1;  // the limit under which the gems' stats were applied
};

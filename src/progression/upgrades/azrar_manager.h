#pragma once

#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/core/signal.h"
#include "engine/scene/singleton.h"
#include "engine/scene/template_ref.h"

class AzrarSelfer;
struct AzrarInfo;

// The grid of upgrade buttons: which of them are unlocked and shown, and the systems that the special ones open.
class AzrarManager : public Singleton<AzrarManager> {
public:
    Handle<Object> AzrarParent;
    TemplateRef AzrarTemplate;
    Handle<Object> LevelAndExpBar;

    // Raised after every purchase, whether or not it unlocks anything.
    Signal<> OnAzrarUnlocked;

    void Fields(auto& field) {
        field("AzrarParent", AzrarParent);
        field("AzrarTemplate", AzrarTemplate);
        field("LevelAndExpBar", LevelAndExpBar);
    }

    void AwakeMe();

    void CheckAzrarUnlocks(bool isDelayed);
    void ShowUnlockedAzrars();
    // Does nothing for a button that is shown already or has reached its last level.
    void ShowOneAzrar(const AzrarInfo& azrar);
    Routine DelayedShowOneAzrar(const AzrarInfo* azrar);
    // Whether the button is due as a preview: nothing but a stage can still be missing.
    static bool isShowForRed(const AzrarInfo& azrar);

    void ApplySpecialAzrar(const AzrarInfo& azrar);

    // The buttons that are switched on, in the grid's order.
    std::vector<AzrarSelfer*> ActiveButtons() const;
    void UpdateAllAzrar();
    void RefreshAllAzrarCosts();
    // The buttons pop in again as the menu returns.
    Routine ClickedOnEndRun();

private:
    void ShowLevelBar();

    std::unordered_set<const AzrarInfo*> AzrarIsShown_;
};

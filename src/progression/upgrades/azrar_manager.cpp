/*
 * Decides which upgrades get a button in the grid, and when. An unlock is a flag in the player's
 * data; CheckAzrarUnlocks sets it once an upgrade is due, and ShowOneAzrar makes the button.
 * AzrarIsShown_ holds the records that have had one, so the overlapping passes of AwakeMe and the
 * delayed routines cannot make a second. AzrarSelfer calls back after a purchase, which may make
 * further upgrades due.
 */
#include "progression/upgrades/azrar_manager.h"

#include <algorithm>

#include "engine/scene/registry.h"
#include "progression/upgrades/azrar_selfer.h"
#include "progression/upgrades/special_upgrades.h"
#include "root/save/player_data.h"
#include "rules/database_manager.h"
#include "rules/definition_checks.h"
#include "rules/hooks.h"
#include "run/monsters/enemies_manager.h"
#include "shell/animators/breather.h"
#include "shell/settings_manager.h"

REGISTER_COMPONENT(AzrarManager);

namespace {

constexpr int kStageThatAlwaysOffersDamage = 3;
constexpr float kShowDelay = 0.01f;
constexpr float kReentryDelay = 0.25f;

bool IsDue(const AzrarInfo& azrar) {
    // This upgrade waits for a full count of well fills, whatever its record's conditions say, and
    // even as a preview.
    if (azrar.FunctionName == "GainWellCurrency" && Player().WellFillCount < Balance::MaxWellFillCount) return false;
    return azrar.AreConditionsMet() || AzrarManager::isShowForRed(azrar);
}

}  // namespace

void AzrarManager::AwakeMe() {
    if (!RegisterInstance()) return;
    // Checked first because "Damage" is looked up by name below; CheckRecord likewise throws on a
    // bad record before any button exists.
    RequireRecord(DatabaseManager::AzrarDict, "AzrarInfos", "Damage");
    for (const AzrarInfo* azrar : DatabaseManager::AzrarList) AzrarSelfer::CheckRecord(*azrar);
    Hooks().RefreshAllAzrarCosts = [this] { RefreshAllAzrarCosts(); };
    if (Player().MonstersLevel >= kStageThatAlwaysOffersDamage) ShowOneAzrar(*DatabaseManager::AzrarDict["Damage"]);
    CheckAzrarUnlocks(false);
    ShowUnlockedAzrars();
    ShowLevelBar();
    SettingsManager::instance->OnScientificChange.Subscribe(this, &AzrarManager::UpdateAllAzrar);
}

void AzrarManager::CheckAzrarUnlocks(bool isDelayed) {
    for (const AzrarInfo* azrar : DatabaseManager::AzrarList) {
        bool& isUnlocked = Player().AzrarIsUnlocked[azrar->FunctionName];
        if (isUnlocked || !IsDue(*azrar)) continue;
        // Set before the button appears, so a second check during the delay does not start another
        // routine.
        isUnlocked = true;
        Player().AzrarLevels[azrar->FunctionName] = 0;
        if (isDelayed) {
            StartRoutine(DelayedShowOneAzrar(azrar));
        } else {
            ShowOneAzrar(*azrar);
        }
    }
}

void AzrarManager::ShowUnlockedAzrars() {
    for (const AzrarInfo* azrar : DatabaseManager::AzrarList) {
        if (Player().AzrarIsUnlocked[azrar->FunctionName]) ShowOneAzrar(*azrar);
    }
}

void AzrarManager::ShowOneAzrar(const AzrarInfo& azrar) {
    // The level is tested first, so a finished upgrade never enters the set; insert then reports
    // false for a record that is already in it.
    if (Player().AzrarLevels[azrar.FunctionName] >= azrar.MaxLevel || !AzrarIsShown_.insert(&azrar).second) return;
    Object& button = AzrarTemplate.Instantiate(AzrarParent);
    button.name = azrar.FunctionName;
    button.Require<AzrarSelfer>().TakeInfo(azrar);
    // A special upgrade that can be had now goes to the front, while one shown as a preview stays
    // where it was added.
    if (azrar.isSpecialAzrar && azrar.AreConditionsMet()) button.SetSiblingIndex(0);
}

Routine AzrarManager::DelayedShowOneAzrar(const AzrarInfo* azrar) {
    co_await Seconds(kShowDelay);
    ShowOneAzrar(*azrar);
}

bool AzrarManager::isShowForRed(const AzrarInfo& azrar) {
    // Also true once the stage itself is reached. If a record asks for a stage and one other
    // thing, the other thing must be met, and the stage may still lie ahead as long as the preview
    // stage is reached.
    return azrar.IsPreviewStageReached() && std::ranges::all_of(azrar.Conditions, [](const AzrarCondition& condition) {
               return condition.kind == ConditionKind::Cond_MonstersLevel || condition.IsMet();
           });
}

void AzrarManager::ApplySpecialAzrar(const AzrarInfo& azrar) {
    // Comes first, because the level bar and the unlock check below read the state that the
    // upgrade may change.
    ApplySpecialUpgrade(azrar.FunctionName);
    ShowLevelBar();
    EnemiesManager::instance->ForceClearEnemiesInPreviousRun();
    CheckAzrarUnlocks(true);
}

void AzrarManager::ShowLevelBar() {
    LevelAndExpBar->SetActive(Player().UnlockedSystems[UnlockableSystems::Skills]);
}

std::vector<AzrarSelfer*> AzrarManager::ActiveButtons() const {
    std::vector<AzrarSelfer*> buttons;
    if (!AzrarParent) return buttons;
    for (const Object* child : AzrarParent->Children()) {
        AzrarSelfer* button = child->Get<AzrarSelfer>();
        // Buttons switched off by ClickedOnEndRun are left out, so refreshes during its pause miss
        // them.
        if (button && child->IsActiveSelf()) buttons.push_back(button);
    }
    return buttons;
}

void AzrarManager::UpdateAllAzrar() {
    for (AzrarSelfer* button : ActiveButtons()) button->UpdateUI();
}

void AzrarManager::RefreshAllAzrarCosts() {
    for (AzrarSelfer* button : ActiveButtons()) button->ManageCosts();
}

Routine AzrarManager::ClickedOnEndRun() {
    for (Object* button : AzrarParent->Children()) {
        // Shrunk before being switched off, so that they come back at size zero and Pop can grow
        // them.
        button->Require<Breather>().SetSizeToZero();
        button->SetActive(false);
    }
    co_await Seconds(kReentryDelay);
    for (Object* button : AzrarParent->Children()) {
        // Makes up for the refreshes missed while the button was off, before it is seen again.
        button->Require<AzrarSelfer>().UpdateUI();
        button->SetActive(true);
        button->Require<Breather>().Pop();
    }
}

/*
 * Gives the selling screens one way to ask for a price, take it and announce it, by passing the
 * calls on to the managers' shared instances.
 */
#include "progression/shopping.h"

#include "rules/localizer_manager.h"
#include "run/player_manager.h"
#include "run/services/fx_manager.h"
#include "shell/main_menus_manager.h"

bool CanAfford(Currencies currency, double price) {
    return PlayerManager::instance->IsCanSpendCurrency(currency, price, false);
}

bool Spend(Currencies currency, double price) {
    return PlayerManager::instance->IsCanSpendCurrency(currency, price, true);
}

bool SpendWithClick(Currencies currency, double price) {
    // A refused payment returns before the sound, so a click is heard only when the price was
    // taken.
    if (!Spend(currency, price)) return false;
    FXManager::instance->PlayUIClickSound();
    return true;
}

void RaiseBadge(UnlockableSystems system) {
    MainMenusManager::instance->ShowHideNotificationInSystem(system, true);
}

std::string LevelCaption(int level) {
    return Translated("Lv_Text") + std::to_string(level);
}

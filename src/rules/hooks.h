#pragma once

#include <functional>

#include "engine/core/color.h"
#include "root/save/enums.h"

// How the rules reach the managers above them. Each manager fills its own slots in AwakeMe; an empty slot means that
// the manager does not exist. Ending the scene empties them all.
struct RuleHooks {
    // ManagerOfTheGame
    Color TreeMainStatColor;

    // RunManager, EnemiesManager, TowersManager
    std::function<bool()> IsBossRun;
    std::function<int()> CurrentlyDebuffedCount;
    std::function<int()> AliveTowersCount;

    // PlayerManager
    std::function<void(Currencies)> TriggerEventsFromOutside;
    std::function<void(Currencies, double Amount, bool isApplyGainMulti, bool isApplyAch)> ChangeCurrency;

    // MouseAttacker, for the pointer's own area
    std::function<void()> ChangeMouseSize;

    // ShinyManager
    std::function<void(bool isAfter)> PurchasedSelectShinyEffectMultiplier;
    std::function<void()> PurchasedSelectShiny;
    std::function<void()> RefreshArmoredShinyVisibility;
    std::function<void(double oldMult, double newMult)> ApplyArmoredShinyMainStatMultiplierDelta;

    // GemsManager
    std::function<void(bool isAfter)> PurchasedResetEffectOfGems;
    std::function<void()> RefreshGemsStatLimit;
    std::function<void()> RefreshAllGemsUI;

    // CharacterUIManager
    std::function<void()> RefreshAllStats;
    std::function<void()> RefreshCharacterLevelUI;

    // AzrarManager, SkillsUIManager, WellManager, InventoryManager
    std::function<void()> RefreshAllAzrarCosts;
    std::function<void()> UpdateAllSkillUI;
    std::function<void()> RefreshCurrentDesc;
    std::function<Color(Rarity)> RarityTextColor;
};

RuleHooks& Hooks();

template <class Signature, class... Args>
void Tell(const std::function<Signature>& hook, Args... args) {
    if (hook) hook(args...);
}

// An absent manager answers zero or false.
template <class Result>
Result Ask(const std::function<Result()>& hook) {
    return hook ? hook() : Result{};
}

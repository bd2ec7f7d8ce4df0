#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/control.h"
#include "root/save/enums.h"

// Something that a screen sells.
struct Offer {
    std::string_view tab;  // empty for the upgrade buttons, which are always in view
    ControlCall call;      // enabled when it is affordable
    Currencies currency;
    double price;
    // How many times the price of an ordinary purchase a sensible player would pay for it.
    double appeal = 1;
    // Whether a sensible player would rather wait for it than buy what is dearer for its appeal.
    bool isWorthSavingFor = false;
};

inline constexpr std::string_view kAutomatorTab = "Automator";

bool IsTabUnlocked(std::string_view tab);

// What is on sale now, affordable or not, on every screen that has been opened.
std::vector<Offer> CurrentOffers();

#pragma once

#include <optional>
#include <string>

#include "engine/core/random.h"
#include "playtest/offers.h"

class Hand;

enum class Buying {
    Sensible,  // the cheapest for its appeal first, saving up for what matters most
    Random,    // anything affordable
};

// Spends what the runs have earned, on every screen of the menu.
class Shopper {
public:
    Shopper(Hand& hand, Buying buying, std::uint64_t seed) : hand_(hand), buying_(buying), random_(seed) {}

    // Opens each tab once, as someone does who comes back to a saved game.
    void LookAround();
    // Answers the number of purchases.
    int Shop();
    void OpenTab(std::string_view tab);

private:
    std::optional<Offer> Choose();
    void Buy(const Offer& offer);
    void ReadHelp();
    void ChangeEquipment();
    bool EquipABetterItem();
    void VisitShinies();

    Hand& hand_;
    Buying buying_;
    RandomGenerator random_;
    int shinyKindsSeen_ = 0;
};

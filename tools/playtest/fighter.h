#pragma once

#include "engine/core/random.h"

class Hand;

// Plays a run: builds towers, fetches bounties, and otherwise holds the ring over the best crowd near it.
class Fighter {
public:
    Fighter(Hand& hand, std::uint64_t seed) : hand_(hand), random_(seed) {}

    // Returns when the run is over.
    void Fight();

private:
    bool BuildATower();
    Vec2 BestCrowd() const;

    Hand& hand_;
    RandomGenerator random_;
    Vec2 aim_{0, 0};
};

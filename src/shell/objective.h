#pragma once

#include <string>

// What the run in progress asks of the player.
struct Objective {
    std::string text;
    bool isJustMet = false;  // by the latest kill
};

Objective CurrentObjective();

// Whether the player is held at the last ordinary stage until the Well is full.
bool IsWaitingForWell();

// "Stage 7", or for an endless stage its own heading and number.
std::string StageName(int stage, bool isEndless);

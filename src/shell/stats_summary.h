#pragma once

#include <string>

// The player's damage as the currency line and the summary show it: with the factors that hold outside a fight.
std::string ShownDamageText();

// The stats that matter for what the player has unlocked, one a line.
std::string StatsSummaryText();

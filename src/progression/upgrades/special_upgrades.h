#pragma once

#include <string_view>

// Opens the system, or the Automator, that the special upgrade of this name stands for, and grants its starting stats.
// Any other name does nothing.
void ApplySpecialUpgrade(std::string_view functionName);

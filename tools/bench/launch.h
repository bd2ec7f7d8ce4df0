#pragma once

#include <string>

struct Launch {
    double startupMilliseconds;  // by the wall clock, until the first frame has been presented
    double megabytes;            // the peak of resident memory, after a few seconds in the menu
};

// These run the real game, which lies beside this program, without a display, on the save in `dataHome`/tolvrik.
Launch LaunchGame(const std::string& dataHome);
// The share of one core, in percent, that the game takes while it waits in the menu, drawing as a visible window does.
// The graphics driver does nothing, as in the measured frames.
double IdleMenuCpu(const std::string& dataHome);

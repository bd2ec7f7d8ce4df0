#pragma once

#include <string>

struct Launch {
    double startupMilliseconds;  // by the wall clock, until the first frame has been presented
    double peakMegabytes;        // resident, after a few seconds in the menu
};

// Runs the real game, which lies beside this program, without a display. Its save is in `dataHome`/tolvrik.
Launch LaunchGame(const std::string& dataHome);

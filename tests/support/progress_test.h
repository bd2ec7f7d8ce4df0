#pragma once

#include "engine/core/random.h"
#include "support/battle_test.h"

// The whole game, and ways to take its player far in a moment. For the tests that try to break it.
// Their seed is 1 unless TOLVRIK_TEST_SEED gives another, so a loop over seeds makes a long trial of them.
class ProgressTest : public BattleTest {
protected:
    ProgressTest();

    // Deep in the endless stages with something of everything: items, gems, shinies, Well powers and the Automator.
    void ReachLateGame();
    // Every kind of monster, tower, bounty and curse can appear, and every chance comes up often.
    static void SwitchEverythingOn();
    // Back from the late game to the last stage, with a full Well and a boss run that will be won.
    static void ReturnToBossRun();

    // Whatever is open or going on, gets to the start of a new run by pointer; false if there is no way.
    bool FindWayToNewRun();
};

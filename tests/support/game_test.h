#pragma once

#include <gtest/gtest.h>

#include <optional>

#include "root/save/player_data.h"
#include "support/headless_game.h"

// The whole game, headless, on the shipped data and a home folder of its own. It is started before the test, and the
// test fails if a warning or an error has been logged by its end.
class GameTest : public testing::Test {
protected:
    void SetUp() override { Launch(); }
    void TearDown() override { ExpectNoProblems(); }

    // Starts from whatever the home folder holds, without saving a game that is running, and runs the first frames.
    void Launch();
    // Quits, which saves, and launches again.
    void Restart();

    void Wait(double seconds) { game->Wait(seconds); }
    // Clicks the control that calls the handler and lets the screen settle; fails the test when there is none.
    void Press(std::string_view handler, const std::vector<std::string>& arguments = {});
    bool CanPress(std::string_view handler, const std::vector<std::string>& arguments = {}) const;
    // Clicks a corner of the screen, which no dialog covers, and lets the screen settle.
    void ClickBeside();
    // Whether some visible label contains this text.
    bool IsShown(std::string_view text);

    // A member of UnlockableSystems, or "Automator"; its screen, if it has one, is open afterwards.
    void Unlock(const std::string& name);
    static void Give(Currencies currency, double amount);
    static void AddStat(std::string_view name, double flatValue);

    // For a test that provokes them.
    bool areProblemsExpected = false;

    TemporaryFolder home;
    HeadlessGame::Options options{.home = home.Path(), .seed = 1};
    std::optional<HeadlessGame> game;

private:
    void ExpectNoProblems() const;
};

class MobileGameTest : public GameTest {
protected:
    MobileGameTest() { options.isMobile = true; }
};

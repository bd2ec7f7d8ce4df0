/*
 * Drives a whole headless game on a test's behalf. A launch builds the game from the options, and
 * a press, an unlock or a click beside a dialog is followed by a settling wait, so the next step
 * meets a screen at rest. The log is checked when a game is launched as well as when the test
 * ends.
 */
#include "support/game_test.h"

#include <gmock/gmock.h>

#include "engine/core/log.h"
#include "rules/hooks.h"

namespace {

// Longer than any panel's transition and than a double click.
constexpr double kSettleSeconds = 0.6;

}  // namespace

void GameTest::Launch() {
    // On a restart the old game is still held here, so its problems are reported before emplace
    // destroys it.
    ExpectNoProblems();
    game.emplace(options);
    Wait(kSettleSeconds);
}

void GameTest::Restart() {
    game->Quit();
    Launch();
}

void GameTest::Press(std::string_view handler, const std::vector<std::string>& arguments) {
    EXPECT_TRUE(game->Press(handler, arguments))
        << "No enabled control calls " << handler << testing::PrintToString(arguments);
    Wait(kSettleSeconds);
}

bool GameTest::CanPress(std::string_view handler, const std::vector<std::string>& arguments) const {
    return HeadlessGame::FindControl(handler, arguments).has_value();
}

void GameTest::ClickBeside() {
    game->Click(kWorldView.min + Vec2{4, 4});
    Wait(kSettleSeconds);
}

bool GameTest::IsShown(std::string_view text) {
    return std::ranges::any_of(game->Labels(),
                               [text](const auto& label) { return label.text.find(text) != std::string::npos; });
}

void GameTest::Unlock(const std::string& name) {
    HeadlessGame::Unlock(name);
    Wait(kSettleSeconds);
}

void GameTest::Give(Currencies currency, double amount) {
    Hooks().ChangeCurrency(currency, amount, false, true);
}

void GameTest::AddStat(std::string_view name, double flatValue) {
    PlayerStats().ChangeAStat(name, StatsProperties::Flat, flatValue, true);
}

void GameTest::ExpectNoProblems() const {
    // Nothing is checked before the first launch, when there is no game yet.
    if (game && !areProblemsExpected) {
        EXPECT_THAT(Log::Problems(), testing::IsEmpty());
    }
}

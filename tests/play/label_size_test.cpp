#include <fmt/format.h>

#include <array>
#include <map>
#include <optional>
#include <span>

#include "engine/platform/screen.h"
#include "run/run_manager.h"
#include "support/game_test.h"
#include "support/late_game.h"

namespace {

// The smallest em that reads well on a window 1080 pixels high; a smaller window scales it down with the rest.
constexpr float kLeastPixelSize = 15;

struct ScreenShape {
    int width;
    int height;
    bool isMobile;
};

// Two desktop windows, and the phones that the game has been tried on.
constexpr ScreenShape kShapes[] = {{1920, 1080, false}, {1280, 720, false}, {2340, 1080, true}, {2400, 1080, true},
                                   {1600, 720, true},   {2532, 1170, true}, {2796, 1290, true}};

constexpr std::array kTabs{"Tree", "Skills", "Shiny", "Items", "Heroes", "Gems", "Well"};

// Texts that are decoration rather than reading.
constexpr std::string_view kDecorations[] = {
    "/Version",  // the build's number in the settings, for a bug report
};

bool IsAmong(std::string_view path, std::span<const std::string_view> parts) {
    return std::ranges::any_of(parts, [path](std::string_view part) { return path.find(part) != path.npos; });
}

// Opens every tab, a run and the end of that run on each shape, first on a new game and then on a late one.
class LabelSizeTest : public GameTest {
protected:
    void SetUp() override {}

    void Tour(const ScreenShape& shape, bool isLate) {
        tourHome_.emplace();
        options = {.home = tourHome_->Path(),
                   .seed = 1,
                   .isMobile = shape.isMobile,
                   .width = shape.width,
                   .height = shape.height};
        Launch();
        if (isLate) LateGame::Advance(*game);
        ReadView("menu");
        for (const std::string tab : kTabs) {
            // A late game has opened every system, so a tab it cannot press is a name gone wrong.
            EXPECT_TRUE(!isLate || CanPress("ClickedOnButton", {tab})) << tab;
            if (!CanPress("ClickedOnButton", {tab})) continue;
            Press("ClickedOnButton", {tab});
            ReadView(tab);
        }
        EXPECT_TRUE(!isLate || CanPress("ClickedOnAutomator"));
        if (CanPress("ClickedOnAutomator")) {
            Press("ClickedOnAutomator");
            ReadView("Automator");
        }
        if (isLate) {
            LateGame::StartBusyRun(*game, 3);
        } else {
            Press("ClickedOnStartRun");
            Wait(2);
        }
        ReadView("run");
        RunManager::instance->EndRun(false);
        Wait(2);
        ReadView("end of run");
    }

    void ReadView(std::string_view view) {
        const float least = kLeastPixelSize * Screen::Viewport().Size().y / 1080;
        for (const auto& label : game->Labels()) {
            if (IsAmong(label.path, kDecorations)) continue;
            if (label.pixelSize < least && smallest_.emplace(label.path, label.pixelSize).second) {
                ADD_FAILURE() << fmt::format("{} in the view {}: {:.1f} px, less than {:.1f}: {}", label.path, view,
                                             label.pixelSize, least, label.text);
            }
        }
    }

    std::optional<TemporaryFolder> tourHome_;
    std::map<std::string, float> smallest_;  // the labels found too small, each reported once
};

TEST_F(LabelSizeTest, EveryLabelThatAPlayerReadsIsLargeEnough) {
    for (const ScreenShape& shape : kShapes) {
        for (const bool isLate : {false, true}) {
            SCOPED_TRACE(fmt::format("{}x{} {} {}", shape.width, shape.height, shape.isMobile ? "mobile" : "desktop",
                                     isLate ? "late" : "early"));
            Tour(shape, isLate);
        }
    }
}

}  // namespace

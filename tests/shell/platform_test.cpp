/*
 * Checks what depends on the device: edges that avoid a notch, the in-app review with its fallback
 * on the store page, and an archer that aims at the pointer. The first two run in the mobile game,
 * the last in a scene of its own. SlowStore takes the place of the review client and gives each
 * step a chosen outcome, but not in the frame that began it, so the manager has to ask again in
 * later frames.
 */
#include <gmock/gmock.h>

#include "engine/platform/application.h"
#include "engine/platform/screen.h"
#include "engine/scene/scene.h"
#include "engine/skeleton/skeleton.h"
#include "root/build_settings.h"
#include "shell/platform/in_app_review_manager.h"
#include "shell/platform/safe_area_manager.h"
#include "support/game_test.h"
#include "support/pointer_test.h"

namespace {

using PlatformTest = MobileGameTest;

// A store whose every step takes a frame.
class SlowStore final : public ReviewClient {
public:
    SlowStore(ReviewError request, ReviewError launch) : request_(request), launch_(launch) {}

    void RequestReviewFlow() override { Begin(request_); }
    void LaunchReviewFlow() override { Begin(launch_); }
    // The comparison is strict: in the frame that began a step the time has not moved on, so there
    // is no outcome yet.
    std::optional<ReviewError> Outcome() override { return Time::now > begunAt_ ? outcome_ : std::nullopt; }

private:
    void Begin(ReviewError outcome) {
        outcome_ = outcome;
        begunAt_ = Time::now;
    }

    ReviewError request_, launch_;
    std::optional<ReviewError> outcome_;
    double begunAt_ = 0;
};

TEST_F(PlatformTest, TheEdgesGiveWayToANotchOnce) {
    SafeAreaManager& safeArea = game->GetScene().Find("SafeAreaManager")->Require<SafeAreaManager>();
    const auto place = [this](std::string_view name) { return game->GetScene().Find(name)->Position(); };
    const Vec2 footer = place("Footer"), logo = place("Logo");

    Screen::SetSafeArea(Rect{{50, 34}, {1700, 1080}});
    safeArea.ManageSafeArea();
    // Repeated on purpose: the second call must not move the edges again.
    safeArea.ManageSafeArea();
    EXPECT_LT(Distance(place("Footer"), footer + Vec2(-94, 20)), 0.01);
    EXPECT_LT(Distance(place("Logo"), logo + Vec2(40, 0)), 0.01);

    Screen::SetSafeArea(std::nullopt);
    safeArea.ManageSafeArea();
    EXPECT_EQ(place("Footer"), footer);
}

TEST_F(PlatformTest, AReviewThatFailsFallsBackOnTheStorePage) {
    using enum ReviewError;
    const struct {
        ReviewError request, launch;
        std::string address, warning;
        int pagesOpened;
    } cases[] = {
        {None, None, "https://example.org", "", 0},
        {RequestFailed, None, "https://example.org", "RequestReviewFlow error: RequestFailed", 1},
        {None, LaunchFailed, "https://example.org", "LaunchReviewFlow error: LaunchFailed", 1},
        {RequestFailed, None, "", "No fallback URL configured", 0},
    };
    areProblemsExpected = true;
    for (const auto& c : cases) {
        int pagesOpened = 0;
        // Made anew for each case, so that a warning from an earlier one cannot satisfy this one's
        // check.
        const Log::Capture log;
        Application::SetURLOpener([&pagesOpened](const std::string&) { ++pagesOpened; });
        BuildSettings::current.AndroidStoreUrl = c.address;
        InAppReviewManager::instance->playReviewManager = std::make_unique<SlowStore>(c.request, c.launch);
        InAppReviewManager::instance->RequestReview();
        // Leaves room for both steps, each of which takes a frame.
        game->RunFrames(5);
        EXPECT_EQ(pagesOpened, c.pagesOpened) << c.warning;
        // A case without a warning requires that nothing at all was logged.
        EXPECT_TRUE(c.warning.empty() ? log.lines.empty() : log.Contains(c.warning)) << c.warning;
    }
}

using ArcherAimTest = PointerTest;

TEST_F(ArcherAimTest, TheTargetBoneFollowsThePointer) {
    Object& archer = Make(R"({"position": [100, 0], "scale": 2, "Skeleton": {"rig": "archer"}, "TestArcherAim": {}})");
    Point({300, 80});
    // The bone's position is relative to the archer, so its place and scale are taken out: (300 -
    // 100) / 2 = 100 and 80 / 2 = 40.
    EXPECT_EQ(archer.Require<Skeleton>().FindBone("target")->position, Vec2(100, 40));
}

}  // namespace

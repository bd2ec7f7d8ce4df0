/*
 * Tests the layer between the game and the system: pointer input, the mapping from screen to
 * world, the user's folders, opening addresses, and the window with its loop. Much of this depends
 * on the process environment, so the tests set variables through a guard that puts the old values
 * back when it goes out of scope.
 */
#include <gmock/gmock.h>

#include <csignal>
#include <filesystem>

#include "engine/platform/application.h"
#include "engine/platform/input.h"
#include "engine/platform/screen.h"
#include "engine/platform/window.h"
#include "support/scene_test.h"

namespace {

using PlatformTest = SceneTest;

// Sets an environment variable, or removes it, for as long as it lives.
class Variable {
public:
    Variable(const char* name, std::optional<std::string> value) : name_(name) {
        // The old value is copied before Set, since setenv may invalidate the pointer that getenv
        // returned. If there was none, old_ stays empty and the destructor removes the variable
        // again.
        if (const char* old = std::getenv(name)) old_ = old;
        Set(value);
    }
    ~Variable() { Set(old_); }

private:
    void Set(const std::optional<std::string>& value) { value ? setenv(name_, value->c_str(), 1) : unsetenv(name_); }

    // Kept as a pointer, not a copy, so the name has to outlive the object; a literal does.
    const char* name_;
    std::optional<std::string> old_;
};

TEST_F(PlatformTest, KeepsATapThatFitsBetweenTwoFrames) {
    Input::SetTouch(true);
    Input::MoveTo({5, 6});
    Input::Press();
    Input::Release();
    RunFrames(1);
    EXPECT_TRUE(Input::WasPressed() && Input::HasPointer());
    EXPECT_FALSE(Input::WasPressed(PointerButton::Right));
    RunFrames(1);
    EXPECT_FALSE(Input::WasPressed() || Input::HasPointer());
}

TEST_F(PlatformTest, MapsTheScreenThroughTheBlackBars) {
    Screen::SetSize(1280, 540);
    // The view is 960 wide here, which leaves (1280 - 960) / 2 = 160 on each side, so it runs from
    // 160 to 1120.
    EXPECT_EQ(Screen::ToWorld({160, 0}), kWorldView.min);
    EXPECT_EQ(Screen::ToScreen(kWorldView.max), Vec2(1120, 540));
}

TEST_F(PlatformTest, FindsAndMakesTheUsersFolders) {
    const TemporaryFolder home;
    // The relative cache folder has to be ignored in favour of .cache under HOME.
    const Variable user("HOME", home.Path()), data("XDG_DATA_HOME", home.Path() + "/d"), cache("XDG_CACHE_HOME", "rel");
    Application::SetHome("");
    EXPECT_EQ(Application::PersistentDataPath(), home.Path() + "/d/tolvrik");
    EXPECT_EQ(Application::TemporaryCachePath(), home.Path() + "/.cache/tolvrik");
    EXPECT_TRUE(std::filesystem::is_directory(home.Path() + "/d/tolvrik"));
}

TEST_F(PlatformTest, OpensNoEmptyAddress) {
    std::vector<std::string> opened;
    Application::SetURLOpener([&opened](const std::string& address) { opened.push_back(address); });
    Application::OpenURL("");
    Application::OpenURL("https://example.org/?a=1&b=2");
    EXPECT_THAT(opened, testing::ElementsAre("https://example.org/?a=1&b=2"));
}

TEST_F(PlatformTest, RefusesToPlayWithoutADisplay) {
    const Variable x11("DISPLAY", {}), wayland("WAYLAND_DISPLAY", {}), driver("SDL_VIDEODRIVER", {});
    EXPECT_THAT([] { Window window({}); },
                testing::ThrowsMessage<std::runtime_error>(testing::StartsWith("no display")));
}

// SIGHUP comes from a closed terminal, and from the end of a desktop session, often right after SIGTERM.
class TerminationSignalTest : public SceneTest, public testing::WithParamInterface<int> {};

TEST_P(TerminationSignalTest, EndsTheLoopWithOneQuit) {
    const Variable driver("SDL_VIDEODRIVER", "offscreen");
    Screen::SetResolution(320, 180, false);
    Window window({"Test", SpriteRef("ui/app-icon")});
    int quits = 0;
    Application::OnQuit().Subscribe(&scene.Root(), [&quits] { ++quits; });
    // Raised from within the running loop; Run returns only if the signal is turned into a quit.
    Object::Create("Timer").Add<Component>().Invoke(0.05f, [signal = GetParam()] { std::raise(signal); });
    window.Run(scene);
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(Screen::Size(), Vec2(320, 180));
}

// Names the cases TERM, INT and HUP in the test output.
INSTANTIATE_TEST_SUITE_P(Platform, TerminationSignalTest, testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const testing::TestParamInfo<int>& signal) { return sigabbrev_np(signal.param); });

}  // namespace

#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/control.h"
#include "root/game.h"
#include "support/temporary_folder.h"

class Renderer;

// The real game without a display or a sound card, played through the same input path as a mouse or a finger.
// Time moves only in the calls that run frames.
class HeadlessGame {
public:
    static constexpr float kFrameSeconds = 1.0f / 60;

    struct Options {
        std::string home;  // a fresh temporary folder unless given: never the player's own
        std::string data;  // the shipped folder unless given
        std::optional<std::uint64_t> seed;
        bool isMobile = false;
        int width = 1920;
        int height = 1080;
    };

    struct ShownLabel {
        std::string path;
        std::string text;  // without markup
        bool fits;
        int missingGlyphs;
        float pixelSize;  // of the em of its smallest letters, on the screen
    };

    // Starts the game and runs no frame. Throws what the start-up throws.
    explicit HeadlessGame(const Options& options);
    // Ends the game without saving, as a power cut would.
    ~HeadlessGame();

    // As closing the window does.
    void Quit();

    void RunFrames(int count);
    void Wait(double seconds);

    void Point(Vec2 position);
    void Click(Vec2 position);
    void Drag(Vec2 from, Vec2 to);
    void Scroll(float notches);

    // The first enabled control within reach that calls the handler, with those arguments if any are given.
    static std::optional<ReachableControl> FindControl(std::string_view handler,
                                                       const std::vector<std::string>& arguments = {});
    // Clicks that control; false when there is none.
    bool Press(std::string_view handler, const std::vector<std::string>& arguments = {});

    // Grants the special upgrade of that name (a member of UnlockableSystems, or "Automator") without its price, its
    // conditions or the help page that follows a purchase. Does nothing the second time; throws on any other name.
    static void Unlock(const std::string& name);
    // Makes it the selected stage and the highest reached; past the boss run, the game counts as finished.
    static void JumpToStage(int stage);

    std::vector<ShownLabel> Labels();
    void Screenshot(const std::string& file);

    Scene& GetScene() { return game_.scene; }

private:
    void PutDown(Vec2 position);

    std::optional<TemporaryFolder> temporaryHome_;
    Game game_;
    std::unique_ptr<Renderer> renderer_;
};

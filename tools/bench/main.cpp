// tolvrik-bench: measures a busy late-game run, a save and a launch, and prints one line of JSON (docs/tools.md).
#include <fmt/format.h>

#include <CLI/CLI.hpp>

#include "bench/bare_loop.h"
#include "bench/census.h"
#include "bench/launch.h"
#include "bench/memory.h"
#include "bench/samples.h"
#include "engine/core/log.h"
#include "engine/render/renderer.h"
#include "root/save/player_data.h"
#include "root/save/save_load_manager.h"
#include "run/run_manager.h"
#include "support/headless_game.h"
#include "support/late_game.h"

namespace {

// So small that the driver's own rasterising could not matter.
constexpr int kWidth = 192;
constexpr int kHeight = 108;
// The usual window, whose memory is measured.
constexpr int kFullWidth = 1920;
constexpr int kFullHeight = 1080;
constexpr int kFramesPerSecond = 60;
constexpr int kWarmUpSeconds = 5;  // for the pools and the atlas to fill
constexpr int kHeadlessSamples = 3;
constexpr int kSaves = 15;

struct Options {
    int seconds = 30;
    int monsters = LateGame::kMonsters;
    std::uint64_t seed = 1;
};

// A late player's game, at the start of a run that outlasts `measuredSeconds` after the warm-up.
struct BusyGame : HeadlessGame {
    BusyGame(const ::Options& options, int measuredSeconds, const HeadlessGame::Options& game) : HeadlessGame(game) {
        LateGame::Advance(*this);
        LateGame::StartBusyRun(*this, static_cast<float>(kWarmUpSeconds + measuredSeconds + 1), options.monsters);
    }
};

struct Frames {
    Samples milliseconds, floorMilliseconds, glFloorMilliseconds, quads, drawCalls;
    // Of the last frame of each second: the walk to every particle system takes longer than a frame, and would leave
    // the next one to find its data gone from the caches.
    Census census;

    void Count(Renderer::Counts drawn) {
        quads.Add(drawn.quads);
        drawCalls.Add(drawn.drawCalls);
    }
};

// The game and the bare loop take turns by the second, so that a change in the machine's load meets both.
Frames MeasureFrames(const Options& options) {
    setenv("GALLIUM_NOOP", "1", true);
    const Video video(Video::Output::Offscreen);
    SDL_SetWindowSize(&video.NativeWindow(), kWidth, kHeight);
    Renderer renderer(video);
    BareLoop bareLoop(video, {kWidth, kHeight});
    BusyGame game(options, options.seconds, {.seed = options.seed, .width = kWidth, .height = kHeight});

    Renderer::Counts drawn;
    const auto playFrame = [&] {
        game.RunFrames(1);
        drawn = renderer.Draw(game.GetScene());
        video.Present();
    };
    for (int frame = 0; frame < kWarmUpSeconds * kFramesPerSecond; ++frame) playFrame();

    Frames frames;
    for (int second = 0; second < options.seconds; ++second) {
        for (int frame = 0; frame < kFramesPerSecond; ++frame) {
            frames.milliseconds.Time(playFrame);
            frames.Count(drawn);
        }
        frames.census.Count(game.GetScene().Root(), drawn.census);
        for (int frame = 0; frame < kFramesPerSecond; ++frame) {
            frames.floorMilliseconds.Time([&] { bareLoop.RunFrame(); });
        }
        for (int frame = 0; frame < kFramesPerSecond; ++frame) {
            frames.glFloorMilliseconds.Time([&] { bareLoop.RunOwnFrame(); });
        }
    }
    return frames;
}

struct Headless {
    double speed;  // seconds of the game in a second of the processor
    double saveMilliseconds;
};

// Leaves its save in `home`.
Headless MeasureHeadless(const Options& options, const std::string& home) {
    BusyGame game(options, kHeadlessSamples * options.seconds,
                  {.home = home, .seed = options.seed, .width = kWidth, .height = kHeight});
    game.Wait(kWarmUpSeconds);
    Samples run, saves;
    for (int sample = 0; sample < kHeadlessSamples; ++sample) run.Time([&] { game.Wait(options.seconds); });

    // Without a display, full screen would be smaller than the window of 1920 x 1080.
    Player().IsFullScreen = false;
    LateGame::KeepToTheRules();
    for (int save = 0; save < kSaves; ++save) saves.Time([] { SaveLoadManager::instance->Save(); });
    return {options.seconds * 1000 / run.Median(), saves.Median()};
}

// The whole run at the usual size, from the start of the game to the run's end, drawn and shown as a window does, with
// the graphics driver as it is.
void PlayWholeRun(const Options& options) {
    const Video video(Video::Output::Offscreen);
    SDL_SetWindowSize(&video.NativeWindow(), kFullWidth, kFullHeight);
    Renderer renderer(video);
    BusyGame game(options, options.seconds, {.seed = options.seed, .width = kFullWidth, .height = kFullHeight});
    while (RunManager::instance->isRunStarted) {
        game.RunFrames(1);
        renderer.Draw(game.GetScene());
        video.Present();
    }
}

// One member a line.
void Print(const Frames& frames, const Headless& headless, const Launch& launch, double peakMegabytes,
           double idleMenuCpu) {
    const std::string members[] = {
        fmt::format(R"("frame_ms_median": {:.3f})", frames.milliseconds.Median()),
        fmt::format(R"("frame_ms_p99": {:.3f})", frames.milliseconds.Percentile(99)),
        fmt::format(R"("floor_ms": {:.3f})", frames.floorMilliseconds.Median()),
        fmt::format(R"("gl_floor_ms": {:.3f})", frames.glFloorMilliseconds.Median()),
        fmt::format(R"("quads": {})", frames.quads.Median()),
        fmt::format(R"("draw_calls": {})", frames.drawCalls.Percentile(100)),
        fmt::format(R"("census": {})", frames.census.Json()),
        fmt::format(R"("headless_speed": {:.1f})", headless.speed),
        fmt::format(R"("save_ms": {:.2f})", headless.saveMilliseconds),
        fmt::format(R"("startup_ms": {:.0f})", launch.startupMilliseconds),
        fmt::format(R"("launch_rss_mb": {:.1f})", launch.megabytes),
        fmt::format(R"("rss_mb": {:.1f})", peakMegabytes),
        fmt::format(R"("idle_menu_cpu": {:.2f})", idleMenuCpu),
    };
    fmt::print("{{{}}}\n", fmt::join(members, ", "));
}

// The whole run is played first, in a process of its own, before this one has loaded anything.
void Report(const Options& options) {
    const double peakMegabytes = PeakMegabytesOfChild([&] { PlayWholeRun(options); });
    const TemporaryFolder dataHome;
    const Headless headless = MeasureHeadless(options, dataHome.Path() + "/tolvrik");
    const Launch launch = LaunchGame(dataHome.Path());
    const double idleMenuCpu = IdleMenuCpu(dataHome.Path());
    const Frames frames = MeasureFrames(options);
    Print(frames, headless, launch, peakMegabytes, idleMenuCpu);
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    CLI::App app("Measures Tolvrik's speed and memory");
    app.add_option("--seconds", options.seconds, "How much of the run is measured")->check(CLI::Range(1, 3600));
    app.add_option("--monsters", options.monsters, "How many monsters the field holds")
        ->check(CLI::Range(1, LateGame::kMostMonsters));
    app.add_option("--seed", options.seed, "Seeds both random sources");
    try {
        app.parse(argc, argv);
        Report(options);
        return EXIT_SUCCESS;
    } catch (const CLI::ParseError& usage) {
        return app.exit(usage) == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
    } catch (const std::exception& failure) {
        Log::Error(failure.what());
        return EXIT_FAILURE;
    }
}

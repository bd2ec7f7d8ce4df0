// tolvrik-bench: measures a busy late-game run, a save and a launch, and prints one line of JSON (docs/tools.md).
#include <fmt/format.h>

#include <CLI/CLI.hpp>

#include "bench/bare_loop.h"
#include "bench/launch.h"
#include "bench/samples.h"
#include "engine/core/log.h"
#include "engine/render/renderer.h"
#include "root/save/player_data.h"
#include "root/save/save_load_manager.h"
#include "run/field/towers_manager.h"
#include "run/monsters/enemies_manager.h"
#include "run/services/floating_numbers_manager.h"
#include "support/headless_game.h"
#include "support/late_game.h"

namespace {

// So small that the driver's own rasterising could not matter.
constexpr int kWidth = 192;
constexpr int kHeight = 108;
constexpr int kFramesPerSecond = 60;
constexpr int kWarmUpSeconds = 5;  // for the pools and the atlas to fill
constexpr int kSaves = 15;

struct Options {
    int seconds = 30;
    int monsters = LateGame::kMonsters;
    std::uint64_t seed = 1;
};

// A late player's game, at the start of a run that outlasts the measuring.
struct BusyGame : HeadlessGame {
    BusyGame(const ::Options& options, const std::string& home = {})
        : HeadlessGame({.home = home, .seed = options.seed, .width = kWidth, .height = kHeight}) {
        LateGame::Advance(*this);
        LateGame::StartBusyRun(*this, static_cast<float>(kWarmUpSeconds + options.seconds + 1), options.monsters);
    }
};

struct Frames {
    Samples milliseconds, floorMilliseconds, glFloorMilliseconds, quads, drawCalls;
    Samples monsters, towers, floaters;

    void Count(Renderer::Counts drawn) {
        quads.Add(drawn.quads);
        drawCalls.Add(drawn.drawCalls);
        monsters.Add(EnemiesManager::instance->NumberOfAliveEnemies());
        towers.Add(static_cast<double>(TowersManager::instance->AliveTowers.size()));
        floaters.Add(FloatingNumbersManager::instance->HowManyActive_DamageNumbers);
    }
};

// The game and the bare loop take turns by the second, so that a change in the machine's load meets both.
Frames MeasureFrames(const Options& options) {
    setenv("GALLIUM_NOOP", "1", true);
    const Video video(Video::Output::Offscreen);
    SDL_SetWindowSize(&video.NativeWindow(), kWidth, kHeight);
    Renderer renderer(video);
    BareLoop bareLoop(video, {kWidth, kHeight});
    BusyGame game(options);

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
    BusyGame game(options, home);
    game.Wait(kWarmUpSeconds);
    Samples run, saves;
    run.Time([&] { game.Wait(options.seconds); });

    // Without a display, full screen would be smaller than the window of 1920 x 1080.
    Player().IsFullScreen = false;
    for (int save = 0; save < kSaves; ++save) saves.Time([] { SaveLoadManager::instance->Save(); });
    return {options.seconds * 1000 / run.Median(), saves.Median()};
}

void Report(const Options& options) {
    const TemporaryFolder dataHome;
    const Headless headless = MeasureHeadless(options, dataHome.Path() + "/tolvrik");
    const Launch launch = LaunchGame(dataHome.Path());
    const Frames frames = MeasureFrames(options);

    Log::Info(fmt::format("on the field: {} monsters, {} towers, {} floaters", frames.monsters.Median(),
                          frames.towers.Median(), frames.floaters.Median()));
    fmt::print(R"({{"frame_ms_median": {:.3f}, "frame_ms_p99": {:.3f}, "floor_ms": {:.3f}, "gl_floor_ms": {:.3f}, )"
               R"("quads": {}, )"
               R"("draw_calls": {}, "headless_speed": {:.1f}, "save_ms": {:.2f}, "startup_ms": {:.0f}, )"
               R"("rss_mb": {:.1f}}})"
               "\n",
               frames.milliseconds.Median(), frames.milliseconds.Percentile(99), frames.floorMilliseconds.Median(),
               frames.glFloorMilliseconds.Median(), frames.quads.Median(), frames.drawCalls.Percentile(100),
               headless.speed, headless.saveMilliseconds, launch.startupMilliseconds, launch.peakMegabytes);
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    CLI::App app("Measures Tolvrik's speed and memory");
    app.add_option("--seconds", options.seconds, "How much of the run is measured")->check(CLI::Range(1, 3600));
    app.add_option("--monsters", options.monsters, "How many monsters the field holds")
        ->check(CLI::Range(1, LateGame::kMonsters));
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

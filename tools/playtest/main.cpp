// tolvrik-playtest: a simulated player plays the game and reports its pacing (docs/content.md).
#include <unistd.h>
#include <CLI/CLI.hpp>

#include <filesystem>
#include <fstream>
#include <iostream>

#include "engine/core/log.h"
#include "engine/scene/scheduler.h"
#include "engine/tween/tween.h"
#include "playtest/simulated_player.h"
#include "root/save/player_data.h"
#include "root/save/save_load_manager.h"
#include "support/headless_game.h"

namespace {

namespace fs = std::filesystem;

// Zero and empty values mean "leave this out": an empty `from` starts without a copied save, an
// empty `saves` keeps none, and zero `unattendedMinutes` ends the session once the last stage is
// reached.
struct Options {
    std::uint64_t seed = 1;
    std::string data;
    std::string from;
    std::string saves;
    int until = 41;
    double unattendedMinutes = 0;
    double lookMinutes = 0;
    bool buysAtRandom = false;
};

// The first two fields of statm are the total and the resident size, both in pages, so the page
// size turns them into bytes. For example, 25600 resident pages of 4096 bytes give 100 MB. If the
// file cannot be read, both stay zero and so does the answer.
double ResidentMegabytes() {
    long pages = 0;
    long resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

void CopySave(const fs::path& fromHome, const fs::path& toHome) {
    // The first character is dropped because a name with a leading slash counts as an absolute
    // path, and joining it with `/` would discard the folder before it.
    const fs::path name = SaveLoadManager::SaveName.substr(1);
    fs::create_directories(toHome);
    // Throws when there is no save to copy; a save already in the target folder is replaced.
    fs::copy_file(fromHome / name, toHome / name, fs::copy_options::overwrite_existing);
}

void Play(HeadlessGame& game, SimulatedPlayer& player, const Options& options, const fs::path& home) {
    // Counts from the stage after the highest one reached, so a copied save at stage 12 goes on
    // with 13. A save that is already at `until` or beyond skips the loop and goes straight to the
    // unattended part.
    for (int stage = Player().MonstersLevel_MaxReached + 1; stage <= options.until; ++stage) {
        player.PlayUntilStage(stage);
        if (options.saves.empty()) continue;
        // The game writes into `home`, so it has to save before the copy, or the folder would get
        // an older state.
        SaveLoadManager::instance->Save();
        CopySave(home, fs::path(options.saves) / fmt::format("stage-{}", stage));
    }
    if (options.unattendedMinutes <= 0) return;
    // WalkAway works in seconds. With `lookMinutes` at zero it still calls back once, at the end,
    // and the callback then returns without printing.
    const int stages = player.WalkAway(options.unattendedMinutes * 60, options.lookMinutes * 60, [&](double seconds) {
        if (options.lookMinutes <= 0) return;
        std::cout << fmt::format(
                         "after {:.0f} min: stage {}, {} runs, {} objects, {} routines, {} tweens, {:.1f} MB "
                         "resident\n",
                         seconds / 60, Player().MonstersLevel_MaxReached, Player().TotalRunsPlayed_FullGame,
                         game.GetScene().ObjectCount(), Scheduler::RoutineCount(), Tween::Count(), ResidentMegabytes())
                  << std::flush;
    });
    std::cout << fmt::format("unattended: {} stages in {} min\n", stages, options.unattendedMinutes);
}

// The report is printed even when the player gets stuck. False if anything went wrong.
bool Playtest(const Options& options) {
    const Log::Capture quietLog;
    const TemporaryFolder home;
    // The folder must hold the save before the game is built on it. `home` is declared before the
    // game and therefore outlives it.
    if (!options.from.empty()) CopySave(options.from, home.Path());
    HeadlessGame game({.home = home.Path(), .data = options.data, .seed = options.seed});
    SimulatedPlayer player(game, options.buysAtRandom ? Buying::Random : Buying::Sensible, options.seed);
    // A stuck player leaves Play with an exception. Guarded keeps it from skipping the report and
    // the list of problems below.
    Log::Guarded([&] { Play(game, player, options, home.Path()); });
    std::cout << player.GetReport().Text();
    for (const std::string& problem : Log::Problems()) std::cerr << problem << '\n';
    return Log::Problems().empty();
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    CLI::App app("Plays Tolvrik as a person would, and reports its pacing");
    app.add_option("--seed", options.seed, "Seeds the game and the player");
    app.add_option("--data", options.data, "The data folder");
    app.add_option("--from", options.from, "Goes on from a copy of the save in this folder");
    app.add_option("--saves", options.saves, "Leaves a save for each stage reached in FOLDER/stage-N");
    app.add_option("--until", options.until, "The stage to reach (default: 41, which takes the ending)");
    app.add_option("--unattended", options.unattendedMinutes, "Then leaves the Automator alone for so many minutes");
    app.add_option("--look", options.lookMinutes,
                   "While unattended, prints the objects, routines, tweens and resident memory every so many minutes");
    app.add_flag("--random", options.buysAtRandom, "Buys at random");
    try {
        app.parse(argc, argv);
        return Playtest(options) ? EXIT_SUCCESS : EXIT_FAILURE;
    } catch (const CLI::ParseError& usage) {
        // CLI11 also throws for a request for help, for which exit answers 0. Every other code
        // becomes EXIT_FAILURE.
        return app.exit(usage) == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
    } catch (const std::exception& failure) {
        // Reached by what fails outside Guarded, such as copying the `--from` save; no report is
        // printed then.
        Log::Error(failure.what());
        return EXIT_FAILURE;
    }
}

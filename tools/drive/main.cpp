// tolvrik-drive: plays the whole game from a script. One command a line in, one line of JSON out (docs/tools.md).
#include <CLI/CLI.hpp>
#include <iostream>

#include "drive/commands.h"
#include "engine/core/strings.h"
#include "engine/platform/application.h"
#include "support/headless_game.h"
#include "support/run_tool.h"

namespace {

void ReadSize(const std::string& text, HeadlessGame::Options& options) {
    constexpr int kLongestSide = 8192;
    const std::vector<std::string_view> sides = Split(text, 'x');
    // Whatever cannot be read becomes 0, so the one range test below also refuses malformed text:
    // "1280" has a single side and gives 0 and 0, and "1280xtall" gives a height of 0.
    options.width = sides.size() == 2 ? ParseNumber<int>(sides[0]).value_or(0) : 0;
    options.height = sides.size() == 2 ? ParseNumber<int>(sides[1]).value_or(0) : 0;
    if (std::min(options.width, options.height) < 1 || std::max(options.width, options.height) > kLongestSide) {
        throw CLI::ValidationError("--size", "expected WxH, such as 1280x720");
    }
}

void Serve(const HeadlessGame::Options& options) {
    HeadlessGame game(options);
    Application::QuitOnTerminationSignals();
    // The quit request is tested before the read, so that no further line is taken once it has
    // been made.
    for (std::string line; !Application::IsQuitRequested() && std::getline(std::cin, line);) {
        // endl also flushes: a script that waits for each answer before it sends the next command
        // would otherwise hang.
        std::cout << Answer(game, line) << std::endl;
    }
    // Reached at the end of the input as well as after a quit request.
    game.Quit();
}

}  // namespace

int main(int argc, char** argv) {
    HeadlessGame::Options options;
    CLI::App app("Plays Tolvrik from commands on standard input");
    app.add_option("--home", options.home, "The folder of the save (default: a temporary one)");
    app.add_option("--data", options.data, "The data folder");
    app.add_option("--seed", options.seed, "Seeds both random sources");
    app.add_flag("--mobile", options.isMobile, "The mobile behaviour, with a finger for a pointer");
    app.add_option_function<std::string>(
        "--size", [&](const std::string& text) { ReadSize(text, options); }, "The screen, as WxH");
    // Captured by reference, because the options are filled only when the command line is parsed,
    // after this lambda has been made.
    return RunTool(app, argc, argv, [&] { Serve(options); });
}

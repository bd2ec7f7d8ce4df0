// tolvrik-tree: builds the upgrade tree from its definition, draws it and follows edits to it (docs/tools.md).
#include <CLI/CLI.hpp>
#include <iostream>
#include <thread>

#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "progression/tree/tree_authoring.h"
#include "root/game.h"
#include "rules/database_manager.h"
#include "support/run_tool.h"
#include "tree/definition_follower.h"
#include "tree/workbench.h"

namespace {

// Serves as both the pause between looks at the file and the time that passes in the scene.
constexpr std::chrono::duration<float> kWatchInterval{0.2f};

// The command line accepts just these keys, so the lookup in Run finds every command it is given.
const std::map<std::string, void (TreeAuthoring::*)()> kCommands{
    {"create", &TreeAuthoring::CreateTree},     {"clear", &TreeAuthoring::ClearTree},
    {"sync", &TreeAuthoring::ManualSync},       {"centre", &TreeAuthoring::CenterTree},
    {"uncentre", &TreeAuthoring::UncenterTree},
};

struct Options {
    std::string data = Game::ShippedDataFolder();
    std::vector<std::string> commands;
    std::string picture;
    bool isWatching = false;
};

void Report(Workbench& bench, const Options& options) {
    if (!options.picture.empty()) bench.Draw(options.picture);
    // Flushes with each report, so that a program reading the output while the tool watches gets
    // it at once.
    std::cout << bench.Summary() << std::endl;
}

// A faulty edit is reported, and the last good tree stays.
void Watch(Workbench& bench, const Options& options) {
    DefinitionFollower follower(*DatabaseManager::MainTree, "definitions/MainTree.json");
    Application::QuitOnTerminationSignals();
    while (!Application::IsQuitRequested()) {
        bool isEdited = false;
        // Stays false when the edit throws, so a faulty definition leads to no new picture or
        // summary, and the loop goes on.
        Log::Guarded([&] { isEdited = follower.FollowEdits(); });
        std::this_thread::sleep_for(kWatchInterval);
        // Comes before the report, so that a synchronisation due by now is already in the summary
        // and the picture.
        bench.Tick(kWatchInterval.count());
        if (isEdited) Report(bench, options);
    }
}

void Run(const Options& options) {
    // Must precede the workbench, whose constructor loads the definitions from this folder.
    DataFolder::Set(options.data);
    Workbench bench;
    // Repeated commands are carried out again, and the report shows the state after the last:
    // "create clear" reports a cleared tree.
    for (const std::string& command : options.commands) (bench.Authoring().*kCommands.at(command))();
    Report(bench, options);
    if (options.isWatching) Watch(bench, options);
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    CLI::App app("Builds Tolvrik's upgrade tree from its definition, and says how large it is");
    app.add_option("commands", options.commands, "Carried out in order")->check(CLI::IsMember(&kCommands));
    app.add_option("--data", options.data, "The data folder");
    app.add_option("--draw", options.picture, "Draws the whole tree to this PNG file");
    app.add_flag("--watch", options.isWatching, "Follows edits of the definition file until interrupted");
    // The options are captured by reference because they are filled in by the parsing, which
    // RunTool does before this work.
    return RunTool(app, argc, argv, [&] { Run(options); });
}

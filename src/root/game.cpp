/*
 * Finds the data folder through the path of the running executable, and starts a launch in a fixed
 * order: seed, settings, fonts, scene.
 */
#include "root/game.h"

#include <filesystem>
#include <random>

#include "engine/core/random.h"
#include "engine/platform/heap.h"
#include "engine/text/fonts.h"
#include "root/build_settings.h"

std::string Game::ShippedDataFolder() {
    const std::filesystem::path folder = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    const std::filesystem::path installed = folder.parent_path() / "share" / "tolvrik";
    return std::filesystem::exists(installed / "settings.json") ? installed : folder / "data";
}

void Game::Start(const Options& options) {
    TuneHeap();
    Random::Seed(options.seed ? *options.seed : std::random_device()());
    BuildSettings::Load();
    // Must follow Load, which replaces the whole object; the option can turn the flag on but not
    // off.
    BuildSettings::current.isMobile |= options.isMobile;
    Fonts::Check();
    scene.Load("scenes/main");
}

#include <cstdlib>

#include "engine/audio/audio_device.h"
#include "engine/core/data_node.h"
#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/platform/window.h"
#include "root/game.h"
#include "root/save/save_errors.h"

namespace {

int Play() {
    DataFolder::Set(Game::ShippedDataFolder());
    Window window({"Tolvrik", SpriteRef("ui/app-icon"), SpriteRef("ui/pointer")});
    Game game;
    try {
        game.Start({});
    } catch (const UnusableSave& refusal) {
        Application::ShowError(
            std::string(refusal.what()) +
            "\nThe file has not been changed. To start afresh, move or delete it and launch Tolvrik again.");
        return EXIT_FAILURE;
    }
    // Last, because a missing sound card is noisy on standard error and would bury the reason of a failed start.
    const auto audio = AudioDevice::Open();
    window.Run(game.scene);
    return EXIT_SUCCESS;
}

}  // namespace

int main() {
    try {
        return Play();
    } catch (const std::exception& failure) {
        Log::Error(failure.what());
        return EXIT_FAILURE;
    }
}

#include <cstdlib>

#include "engine/audio/audio_device.h"
#include "engine/core/data_node.h"
#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/platform/window.h"
#include "root/game.h"
#include "root/save/save_errors.h"
#include "shell/message_box.h"

namespace {

void Play(Window& window) {
    Game game;
    game.Start({});
    // Last, because a missing sound card is noisy on standard error and would bury the reason of a failed start.
    const auto audio = AudioDevice::Open();
    window.Run(game.scene);
}

// In English, since the choice of language is in the save.
int Explain(const std::string& reason, const std::string& advice, Window& window) {
    Log::Error(reason + " " + advice);
    Scene scene;
    LoadMessageBox(scene, reason + "\n\n" + advice);
    window.RunAsDialog(scene);
    return EXIT_FAILURE;
}

int Launch() {
    DataFolder::Set(Game::ShippedDataFolder());
    Window window({"Tolvrik", SpriteRef("ui/app-icon"), SpriteRef("ui/pointer")});
    // Each copy saves what it holds, so a second one would undo the progress of the first when it quits.
    if (!Application::HoldPersistentDataFolder())
        return Explain("Tolvrik is already running.", "Play on in the copy that is open, or quit it first.", window);
    try {
        Play(window);
        return EXIT_SUCCESS;
    } catch (const UnusableSave& refusal) {
        return Explain(std::string(refusal.what()) + ".", refusal.advice, window);
    }
}

}  // namespace

int main() {
    try {
        return Launch();
    } catch (const std::exception& failure) {
        Log::Error(failure.what());
        return EXIT_FAILURE;
    }
}

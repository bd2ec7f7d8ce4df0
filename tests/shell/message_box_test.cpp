#include "shell/message_box.h"

#include "engine/core/data_node.h"
#include "engine/platform/application.h"
#include "engine/ui/label.h"
#include "root/game.h"
#include "root/save/save_errors.h"
#include "support/pointer_test.h"

using MessageBoxTest = PointerTest;

TEST_F(MessageBoxTest, ShowsALongMessageAndQuitsOnItsButton) {
    DataFolder::Set(Game::ShippedDataFolder());
    Scene& box = Scene::Current();
    // The longest that the game shows: a torn save, with the way back to the player's latest progress.
    const std::string save = "/home/somebody/.local/share/tolvrik/tvk.su";
    const UnusableSave refusal(save, "it is cut short", save + ".tmp");
    LoadMessageBox(box, std::string(refusal.what()) + ".\n\n" + refusal.advice);
    EXPECT_TRUE(box.Find("Message")->Require<Label>().Fits());
    EXPECT_FALSE(Application::IsQuitRequested());
    Click(box.Find("CloseButton")->Position());
    EXPECT_TRUE(Application::IsQuitRequested());
}

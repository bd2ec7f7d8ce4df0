#include "shell/message_box.h"

#include "engine/core/data_node.h"
#include "engine/platform/application.h"
#include "engine/ui/label.h"
#include "root/game.h"
#include "support/pointer_test.h"

using MessageBoxTest = PointerTest;

TEST_F(MessageBoxTest, ShowsALongMessageAndQuitsOnItsButton) {
    DataFolder::Set(Game::ShippedDataFolder());
    Scene& box = Scene::Current();
    LoadMessageBox(box, "The save file '/home/somebody/.local/share/tolvrik/tvk.su' cannot be used: it is cut short");
    EXPECT_TRUE(box.Find("Message")->Require<Label>().Fits());
    EXPECT_FALSE(Application::IsQuitRequested());
    Click(box.Find("CloseButton")->Position());
    EXPECT_TRUE(Application::IsQuitRequested());
}

/*
 * Loads the message scene, fills its label and makes its button quit. The scene has to be loaded
 * before Find can reach its objects.
 */
#include "shell/message_box.h"

#include "engine/platform/application.h"
#include "engine/platform/screen.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"

void LoadMessageBox(Scene& scene, std::string_view message) {
    Screen::SetResolution(960, 540, false);
    scene.Load("scenes/message_box");
    scene.Find("Message")->Require<Label>().SetText(message);
    auto& button = scene.Find("CloseButton")->Require<Button>();
    button.onUsed.Subscribe(&button, Application::Quit);
}

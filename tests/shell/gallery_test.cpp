/*
 * Builds one large canvas from JSON with interface templates, a skeleton, a sprite and a particle
 * system, then draws it and checks the result. Input and waiting come before the drawing, so that
 * an open list and moving parts are on the picture too. Each label found is then checked for
 * overflow and for characters that cannot be drawn, and the log must hold no problems at the end.
 * If the environment variable is set, the scene is also saved as a picture.
 */
#include <cstdlib>

#include "engine/core/log.h"
#include "engine/render/renderer.h"
#include "engine/ui/label.h"
#include "support/pointer_test.h"

namespace {

// A little of everything that can be drawn. Set TOLVRIK_GALLERY to the name of a PNG file to look at it.
constexpr std::string_view kGallery = R"({"Canvas": {}, "children": [
  {"size": [1920, 1080], "Image": {"sprite": "ui/menu-background"}},
  {"name": "Controls", "include": "templates/ui/panel", "position": [-470, 0], "size": [900, 1000], "children": [
    {"include": "templates/ui/title", "position": [0, 440], "with": {"text": "Controls"}},
    {"include": "templates/ui/section", "position": [0, 385], "size": [800, 36], "with": {"text": "Buttons"}},
    {"repeat": [{"look": "gold"}, {"look": "green"}, {"look": "red"}, {"look": "blue"}, {"look": "purple"},
                {"look": "slate"}], "columns": 3, "step": [240, -84], "position": [-290, 315], "name": "$look",
     "include": "templates/ui/button", "with": {"color": "$look", "text": "$look"}},
    {"include": "templates/ui/round-button", "position": [360, 315], "with": {"icon": "icons/sword"}},
    {"include": "templates/ui/sprite-button", "position": [360, 231]},
    {"include": "templates/ui/button", "position": [-290, 140], "with": {"text": "Disabled"},
     "Button": {"interactable": false}},
    {"repeat": [{"isOn": true}, {"isOn": false}], "step": [240, 0], "position": [-50, 140],
     "include": "templates/ui/price-button", "with": {"text": "Upgrade"}, "Button": {"interactable": "$isOn"},
     "children": [{"name": "CostText", "Label": {"text": "<sprite name=Gold>3.20M"}}]},
    {"include": "templates/ui/checkbox", "position": [-250, 50], "with": {"text": "Checkbox"}},
    {"include": "templates/ui/toggle", "position": [-250, -5], "with": {"text": "Toggle"}, "Toggle": {"isOn": true}},
    {"include": "templates/ui/slider", "position": [-220, -65], "Slider": {"value": 60}},
    {"name": "Dropdown", "include": "templates/ui/dropdown", "position": [220, 45],
     "with": {"options": ["2560x1440", "1920x1080", "1280x720"]}},
    {"repeat": [{"share": 0.02}, {"share": 0.45}, {"share": 1}], "step": [0, -46], "position": [-200, -135],
     "include": "templates/ui/bar",
     "children": [{"name": "Fill", "Image": {"fillAmount": "$share"}}, {"name": "Text", "Label": {"text": "9 / 20"}}]},
    {"position": [-340, -370], "size": 98, "Image": {"sprite": "icons/shiny", "fillMethod": "Clockwise",
     "fillAmount": 0.7}},
    {"include": "templates/ui/card", "position": [-130, -370], "size": [260, 96], "children": [
      {"include": "templates/ui/body", "position": [0, 14], "with": {"text": "Body"}},
      {"include": "templates/ui/caption", "position": [0, -16], "with": {"text": "Caption"}},
      {"include": "templates/ui/badge"}]},
    {"include": "templates/ui/recess", "position": [225, -320], "size": [370, 270], "children": [
      {"include": "templates/ui/scroll-view", "position": [-7, 0], "size": [336, 250], "children": [
        {"name": "Viewport", "children": [
          {"name": "Content", "GridLayout": {"cellSize": 104, "spacing": 4, "fitContent": true},
           "children": [{"repeat": 11, "Image": {"sprite": "ui/slot"}}]}]}]}]}]},
  {"include": "templates/ui/panel", "position": [470, 0], "size": [900, 1000], "children": [
    {"repeat": [{"style": "heading"}, {"style": "body"}], "step": [0, -250], "position": [0, 340],
     "include": "templates/ui/${style}", "size": [800, 240],
     "with": {"text": "Příliš żółć İğne Straße ∞\nПривет, Україна\n升级你的弓箭手\nスライムを倒そう\n몬스터를 처치하세요"}},
    {"position": [-280, -300], "scale": 1.5, "Skeleton": {"rig": "slime"}},
    {"position": [0, -250], "SpriteRenderer": {"sprite": "icons/crown"}},
    {"position": [280, -250], "ParticleSystem": {"sprite": "fx/twinkle", "loop": true, "rate": 25, "speed": [40, 130]}}]}
]})";

using GalleryTest = PointerTest;

TEST_F(GalleryTest, EveryTemplateAndScriptIsDrawnWithoutAProblem) {
    Object& gallery = Make(kGallery);
    // Opens the list, so that the dropdown's entries are drawn as well as its closed face.
    Click(gallery.At("Controls/Dropdown").Position());
    // Moves the pointer to 110 below the dropdown's centre, as y grows upwards. It must not click
    // there, since a click on an entry would choose it and close the list before the drawing.
    Point(gallery.At("Controls/Dropdown").Position() - Vec2{0, 110});
    // Gives the looping particle system time to emit something before the scene is drawn.
    Wait(1);

    Renderer renderer;
    // Proves only that something was drawn; how it looks has to be judged by eye from the saved
    // picture.
    EXPECT_GT(renderer.Draw(scene).quads, 0);
    // getenv returns null for a variable that is not set, so an ordinary run writes no file.
    if (const char* file = std::getenv("TOLVRIK_GALLERY")) renderer.SaveScreenshot(scene, file);
    // The sample text mixes Latin, Cyrillic, Chinese, Japanese and Korean and appears in both the
    // heading and the body style, so the glyph check covers these scripts in each style. The
    // label's text is added to a failure because many labels share this loop.
    for (const Label* label : gallery.GetAllInChildren<Label>()) {
        EXPECT_TRUE(label->Fits()) << label->Text();
        EXPECT_EQ(label->MissingGlyphs(), 0) << label->Text();
    }
    // Comes last so that problems logged while building, drawing or saving count too. Comparing
    // with an empty list, not checking a size, makes a failure print the problems themselves.
    EXPECT_EQ(Log::Problems(), std::vector<std::string>{});
}

}  // namespace

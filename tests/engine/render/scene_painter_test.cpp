#include <gmock/gmock.h>

#include "engine/render/canvas.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "support/scene_test.h"

namespace {

using Painted = std::vector<std::pair<const Component*, PaintRole>>;

// Puts on its looks when it wakes, as many of the game's components do.
struct Dresser : Component {
    void Awake() override { Owner().Add<Image>(); }
};

// What the painter would make of each component if it looked at all of them.
Painted ByType(const Object& object) {
    Painted painted;
    for (const auto& owned : object.Components()) {
        const Component* component = owned.get();
        const PaintRole role = dynamic_cast<const Drawable*>(component)      ? PaintRole::Drawable
                               : dynamic_cast<const Canvas*>(component)      ? PaintRole::Canvas
                               : dynamic_cast<const CanvasGroup*>(component) ? PaintRole::Group
                               : dynamic_cast<const SubtreeTint*>(component) ? PaintRole::Tint
                               : dynamic_cast<const ClipRect*>(component)    ? PaintRole::Clip
                               : dynamic_cast<const PaintBounds*>(component) ? PaintRole::Bounds
                                                                             : PaintRole::None;
        if (role != PaintRole::None) painted.emplace_back(component, role);
    }
    return painted;
}

// What the painter meets.
Painted Kept(const Object& object) {
    Painted painted;
    for (const Component* component = object.FirstPainted(); component; component = component->NextPainted())
        painted.emplace_back(component, component->PaintingRole());
    return painted;
}

using ScenePainterTest = SceneTest;

TEST_F(ScenePainterTest, MeetsTheComponentsThatPlayAPartInDrawingInTheirOrderAndNoOthers) {
    Object& object = Make(R"({"SpriteRenderer": {}})");
    object.Add<Dresser>();
    object.Add<CanvasGroup>();
    object.Add<Button>();  // a tint with another base beside it
    object.Add<ClipRect>();
    object.Add<Label>();
    object.Add<PaintBounds>();
    object.Add<Canvas>().SetEnabled(false);
    EXPECT_EQ(Kept(object), ByType(object));
    EXPECT_EQ(Kept(object).size(), 8u);

    Object& asleep = Object::Create("Asleep", &object);
    asleep.SetActive(false);
    asleep.Add<Dresser>();
    asleep.Add<Canvas>();
    asleep.SetActive(true);
    EXPECT_EQ(Kept(asleep), ByType(asleep));
    EXPECT_EQ(Kept(asleep).size(), 2u);
}

}  // namespace

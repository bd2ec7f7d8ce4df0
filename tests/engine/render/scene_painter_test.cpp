#include <gmock/gmock.h>

#include <cstring>
#include <utility>

#include "engine/core/random.h"
#include "engine/platform/screen.h"
#include "engine/platform/video.h"
#include "engine/render/canvas.h"
#include "engine/render/draw_list.h"
#include "engine/render/renderer.h"
#include "engine/render/scene_painter.h"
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

// Draws until it has burnt out, which it finds in drawing, as a spent effect does.
struct Ember : Drawable {
    bool isSpent = false;
    int draws = 0;
    void Draw(DrawList&) override {
        ++draws;
        SetDrawsNothing(isSpent);
    }
    void SetSpent(bool spent) {
        isSpent = spent;
        SetDrawsNothing(spent);
    }
};

bool OughtToBeShown(const Object& object);

// The children that the painter ought to walk, looked for the long way.
std::vector<Object*> LongWayShown(const Object& object) {
    std::vector<Object*> shown;
    for (Object* child : object.Children()) {
        if (OughtToBeShown(*child)) shown.push_back(child);
    }
    return shown;
}

bool OughtToBeShown(const Object& object) {
    if (!object.IsActiveSelf()) return false;
    for (const auto& component : object.Components()) {
        const bool draws = dynamic_cast<const Drawable*>(component.get()) && !component->DrawsNothing();
        if (component->IsEnabled() && (draws || dynamic_cast<const Canvas*>(component.get()))) return true;
    }
    return !LongWayShown(object).empty();
}

// Keeps where its object is drawn, as the drawables that are placed with their objects ask it.
struct Placed : Drawable {
    Affine drawnAt;
    void Draw(DrawList&) override { drawnAt = Owner().DrawTransform(); }
};

using ScenePainterTest = SceneTest;

// Whatever befalls the objects, each one's shown children are those that the long way finds, in sibling order.
TEST_F(ScenePainterTest, KeepsTheShownChildrenThroughEveryChangeOfTheHierarchy) {
    RandomGenerator random(7);
    std::vector<Handle<Object>> objects;
    const auto pick = [&]() -> Object* { return objects[random.Range(0, static_cast<int>(objects.size()))]; };
    const auto addObject = [&] {
        Object* parent = objects.empty() || random.Value() < 0.2f ? nullptr : pick();
        Object& object = Object::Create("Object", parent);
        if (random.Value() < 0.6f) object.Add<Ember>();
        if (random.Value() < 0.1f) object.Add<Canvas>();
        if (random.Value() < 0.2f) object.Add<CanvasGroup>();
        objects.emplace_back(object);
    };
    using Change = void (*)(Object&, Object&, RandomGenerator&);
    constexpr Change kChanges[] = {
        [](Object& object, Object&, RandomGenerator&) { object.SetActive(!object.IsActiveSelf()); },
        [](Object& object, Object& other, RandomGenerator&) {
            if (!other.IsInside(object)) object.SetParent(&other);
        },
        [](Object& object, Object&, RandomGenerator&) { object.SetParent(nullptr); },
        [](Object& object, Object&, RandomGenerator& random) { object.SetSiblingIndex(random.Range(-1, 6)); },
        [](Object& object, Object&, RandomGenerator&) { object.SetSiblingIndex(std::numeric_limits<int>::max()); },
        [](Object& object, Object&, RandomGenerator&) {
            if (Ember* ember = object.Get<Ember>()) ember->SetSpent(!ember->isSpent);
        },
        [](Object& object, Object&, RandomGenerator&) {
            if (Component* painted = object.FirstPainted()) painted->SetEnabled(!painted->IsEnabled());
        },
        [](Object& object, Object&, RandomGenerator&) { object.Add<Ember>().SetSpent(true); },
        [](Object& object, Object&, RandomGenerator&) { object.DestroyNow(); },
    };
    for (int i = 0; i < 30; ++i) addObject();
    for (int step = 0; step < 3000; ++step) {
        std::erase_if(objects, [](const Handle<Object>& object) { return !object; });
        while (objects.size() < 30) addObject();
        Object& object = *pick();
        Object& other = *pick();
        kChanges[random.Range(0, static_cast<int>(std::size(kChanges)))](object, other, random);
        scene.Root().Walk(
            [&](Object& walked) { ASSERT_EQ(walked.ShownChildren(), LongWayShown(walked)) << "at step " << step; });
    }
}

// Without a painter to tidy it, a pool's list of shown children keeps no more gaps than it must.
TEST_F(ScenePainterTest, KeepsTheShownChildrenOfAPoolThatIsNeverDrawn) {
    RandomGenerator random(3);
    Object& pool = Object::Create("Pool");
    std::vector<Object*> copies;
    for (int i = 0; i < 100; ++i) copies.push_back(&Object::Create("Copy", &pool));
    for (Object* copy : copies) copy->Add<Ember>();
    for (int step = 0; step < 5000; ++step) {
        Object& copy = *copies[random.Range(0, 100)];
        copy.SetActive(!copy.IsActiveSelf());
    }
    EXPECT_EQ(pool.ShownChildren(), LongWayShown(pool));
}

// Effects that burn out while they are drawn leave the walk once it is over, and come back when they are played again.
TEST_F(ScenePainterTest, LeavesWhatDrawsNothingOutOfTheWalk) {
    Screen::SetSize(480, 270);
    Renderer renderer;
    Object& pool = Object::Create("Pool");
    std::vector<Ember*> embers;
    for (int i = 0; i < 3; ++i) embers.push_back(&Object::Create("Effect", &pool).Add<Ember>());
    Object::Create("Sound", &pool);
    Object::Create("Returned", &pool).SetActive(false);
    pool.Find("Returned")->Add<Ember>();
    const auto visits = [&] { return renderer.Build(scene).census.visits; };

    EXPECT_EQ(visits(), 5);  // the root, the pool and the three effects
    for (Ember* ember : embers) ember->isSpent = true;
    EXPECT_EQ(visits(), 5);
    EXPECT_EQ(visits(), 1);
    embers[1]->SetSpent(false);
    EXPECT_EQ(visits(), 3);
    EXPECT_THAT(embers, testing::ElementsAre(testing::Field(&Ember::draws, 2), testing::Field(&Ember::draws, 3),
                                             testing::Field(&Ember::draws, 2)));
}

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

// While the walk draws an object, it is held back by its own glide and those of its ancestors that moved in the last
// fixed step, to the bit as it is when it is asked outside the walk, which looks up its ancestors. So it is too when
// the walk starts below some of them.
TEST_F(ScenePainterTest, DrawsAnObjectShortOfItsPlaceByItsOwnGlideAndThoseOfItsAncestors) {
    const Video video{Video::Output::Offscreen};
    Atlas atlas;
    SpriteCache sprites{atlas, 1, SpriteCache::Backgrounds::Awaited};
    DrawList list{atlas, sprites};
    constexpr bool kGlides[] = {true, false, true, true, false};
    std::vector<Placed*> chain;
    for (std::size_t i = 0; i < std::size(kGlides); ++i) {
        Object& object = Object::Create("Link", chain.empty() ? nullptr : &chain.back()->Owner());
        object.SetLocalPosition({1.3f * static_cast<float>(i), 0.7f});
        object.SetAngle(17.0f * static_cast<float>(i));
        chain.push_back(&object.Add<Placed>());
    }
    ++Time::fixedStepCount;
    for (std::size_t i = 0; i < std::size(kGlides); ++i) {
        Object& object = chain[i]->Owner();
        if (kGlides[i]) object.StepTo(object.Position() + Vec2{0.11f * static_cast<float>(i + 1), -0.37f});
    }
    const float stepFraction = std::exchange(Time::stepFraction, 0.29f);

    for (const std::size_t top : {std::size_t{0}, std::size_t{3}}) {
        list.Begin(Screen::View(), 1);
        ScenePainter painter(list, Screen::View());
        painter.Paint(chain[top]->Owner());
        list.End();
        for (std::size_t i = top; i < chain.size(); ++i) {
            const Object& object = chain[i]->Owner();
            const Vec2 drawn = chain[i]->drawnAt.origin, asked = object.DrawTransform().origin;
            EXPECT_EQ(std::memcmp(&drawn, &asked, sizeof drawn), 0) << "link " << i << " from link " << top;
            EXPECT_NE(drawn, object.Position()) << "link " << i << " from link " << top;
        }
    }
    Time::stepFraction = stepFraction;
}

}  // namespace

/*
 * Plays small rigs written as JSON and some shipped ones, and checks the events, poses and drawn
 * vertices of a skeleton. The fixture makes a puppet whose events and completions land in one
 * list, so their order relative to each other can be compared. Time moves in frames of a quarter
 * second, which floats hold exactly, so keys and events at multiples of it are met to the dot.
 * Poses and drawings are compared with results worked out afresh from the rig's keys, by exact
 * equality, while a test keeps its own clock in step with the skeleton's.
 */
#include "engine/skeleton/skeleton.h"

#include <fmt/format.h>

#include <functional>

#include "engine/core/data_node.h"
#include "engine/core/log.h"
#include "engine/platform/video.h"
#include "engine/render/draw_list.h"
#include "engine/render/sprite_cache.h"
#include "engine/skeleton/rig.h"
#include "support/scene_test.h"

namespace {

using Cues = std::vector<std::string>;

// The size of 2 scales pivots and offsets alike: the arm turns about (0, 20), and the body rises
// by 20 over the swing. At rest the target is level with the arm's pivot, so the arm is not
// turned.
constexpr std::string_view kPuppet = R"({
    "size": 2,
    "bones": [{"name": "target", "pivot": [50, 10]},
              {"name": "body"},
              {"name": "arm", "parent": "body", "pivot": [0, 10], "aimsAt": "target", "aimLimit": 90}],
    "animations": {
        "swing": {"duration": 1,
                  "events": [{"time": 0.25, "name": "lift"}, {"time": 0.5, "name": "hit"}],
                  "bones": {"body": [{"time": 0}, {"time": 1, "offset": [0, 10], "ease": "InQuad"}]}},
        "rest": {"duration": 0.5}}})";

class SkeletonTest : public SceneTest {
protected:
    // Empties the cues, so a test that makes several puppets starts each with none. A puppet from
    // an earlier case that is still playing would write into the same list.
    Skeleton& MakePuppet() {
        cues.clear();
        Skeleton& puppet = Object::Create("Puppet").Add<Skeleton>();
        // The skeleton holds a pointer, so the rig belongs to the fixture and is shared by the
        // puppets of a test.
        puppet.rig = &rig_;
        puppet.onEvent.Subscribe(&puppet, [this](std::string_view name) { cues.emplace_back(name); });
        // A completion passes the animation's name, so "swing" in the cues marks an end, while
        // "lift" and "hit" are events on the way.
        puppet.onComplete.Subscribe(&puppet, [this](std::string_view name) { cues.emplace_back(name); });
        return puppet;
    }

    void RunQuarterSeconds(int count) {
        for (int i = 0; i < count; ++i) scene.RunFrame(0.25f);
    }

    Cues cues;

private:
    const Rig rig_ = Rig::Read(ParseData(kPuppet, "puppet"));
};

TEST_F(SkeletonTest, RaisesEventsAndCompletionsInOrder) {
    const struct {
        bool loop;
        float timeScale;
        int frames;
        Cues expected;
    } cases[] = {
        {false, 1, 1, {"lift"}},
        {false, 1, 3, {"lift", "hit"}},
        {false, 1, 12, {"lift", "hit", "swing"}},
        {false, 100, 1, {"lift", "hit", "swing"}},
        {true, 1, 8, {"lift", "hit", "swing", "lift", "hit", "swing"}},
        {true, 5, 1, {"lift", "hit", "swing", "lift"}},
        {true, 1e30f, 1, {"lift", "hit", "swing"}},
        {true, 0, 8, {}},
    };
    for (const auto& [loop, timeScale, frames, expected] : cases) {
        Skeleton& puppet = MakePuppet();
        puppet.timeScale = timeScale;
        puppet.SetAnimation("swing", loop);
        RunQuarterSeconds(frames);
        EXPECT_EQ(cues, expected) << "loop " << loop << " at " << timeScale << " for " << frames;
        // Gone at once, so that it cannot add cues to the next case.
        puppet.Owner().DestroyNow();
    }
}

TEST_F(SkeletonTest, AListenerCanCutTheAnimationShort) {
    const std::pair<std::function<void(Skeleton&)>, Cues> cases[] = {
        {[](Skeleton& puppet) { puppet.SetAnimation("rest", false); }, {"lift", "rest"}},
        {[](Skeleton& puppet) { puppet.SetEnabled(false); }, {"lift"}},
        {[](Skeleton& puppet) { puppet.Owner().SetActive(false); }, {"lift"}},
        {[](Skeleton& puppet) { puppet.Owner().DestroyNow(); }, {"lift"}},
    };
    for (const auto& [interrupt, expected] : cases) {
        Skeleton& puppet = MakePuppet();
        // Subscribed after the listener that writes the cues, so "lift" is in the list before the
        // puppet is switched off or destroyed.
        puppet.onEvent.Subscribe(&puppet, [&, act = interrupt](std::string_view) { act(puppet); });
        // One frame now spans the whole swing, so "hit" and the completion were due in the same
        // step as "lift" and must be dropped. Rest lasts half a second and completes in the frame
        // after.
        puppet.timeScale = 4;
        puppet.SetAnimation("swing", true);
        RunQuarterSeconds(3);
        EXPECT_EQ(cues, expected);
    }
}

TEST_F(SkeletonTest, ACompletionCanStartTheSameAnimationAgain) {
    Skeleton& puppet = MakePuppet();
    puppet.onComplete.Subscribe(&puppet, [&](std::string_view name) { puppet.SetAnimation(name, false); });
    puppet.SetAnimation("rest", false);
    // 1.25 seconds hold two whole runs of the half-second animation. The third would end at 1.5.
    RunQuarterSeconds(5);
    EXPECT_EQ(cues, (Cues{"rest", "rest"}));
}

TEST_F(SkeletonTest, AnUnknownAnimationIsLoggedAndChangesNothing) {
    const Log::Capture log;
    Skeleton& puppet = MakePuppet();
    puppet.SetAnimation("rest", false);
    puppet.SetAnimation("dance", true);
    RunQuarterSeconds(4);
    // A single completion in a second shows that rest went on, and that the loop asked for with
    // the unknown name was not taken over either.
    EXPECT_EQ(cues, Cues{"rest"});
    EXPECT_TRUE(log.Contains("dance"));
}

TEST_F(SkeletonTest, BonesFollowTheirKeysAndAimAtTheirTarget) {
    Skeleton& puppet = MakePuppet();
    // Index 2 is the arm, by its place in the rig. The point is 10 to the right of the arm's pivot
    // at rest, so it shows both the lift and the turn.
    const auto handIsAt = [&](Vec2 place) { return Distance(puppet.Pose()[2].Point({10, 20}), place) < 0.001f; };
    EXPECT_TRUE(handIsAt({10, 20}));

    puppet.SetAnimation("swing", false);
    RunQuarterSeconds(2);
    // Halfway, InQuad gives a quarter of the 20, so the arm's pivot is at (0, 25). The target lies
    // (30, 40) from it, the direction is (0.6, 0.8), and the hand comes to (0 + 6, 25 + 8).
    puppet.FindBone("target")->position = {30, 65};
    EXPECT_TRUE(handIsAt({6, 33})) << "lifted by 5, and turned to a target 30 across and 40 up";

    RunQuarterSeconds(8);
    // The pivot is now held at (0, 40) and the target lies behind and below it, about 158 degrees
    // clockwise. The limit of 90 leaves the hand straight below, at (0, 30).
    puppet.FindBone("target")->position = {-100, 0};
    EXPECT_TRUE(handIsAt({0, 30})) << "the last pose is held, and the turn stops at its limit";
}

TEST_F(SkeletonTest, ARigThatCannotBePlayedIsRefused) {
    // In turn: a slot on a bone that does not exist, a child listed before its parent, an
    // animation without a duration, an event after the end, and a bone with an empty list of keys.
    for (const char* json : {
             R"({"slots": [{"name": "hat", "bone": "head"}]})",
             R"({"bones": [{"name": "hand", "parent": "arm"}, {"name": "arm"}]})",
             R"({"animations": {"idle": {}}})",
             R"({"animations": {"idle": {"duration": 1, "events": [{"time": 2, "name": "late"}]}}})",
             R"({"bones": [{"name": "a"}], "animations": {"idle": {"duration": 1, "bones": {"a": []}}}})",
         }) {
        EXPECT_THROW(Rig::Read(ParseData(json, "broken")), DataError) << json;
    }
}

// The pose is the product of each bone's parent, its keyed move and its pivot, to the last bit: what is drawn must not
// depend on how the product is grouped.
TEST_F(SkeletonTest, APoseIsTheProductOfTheKeysAlongEachChainOfBones) {
    for (const char* name : {"slime", "slime-boss", "ghost", "armored", "chest-boss"}) {
        const Rig& rig = Rig::Named(name);
        for (const auto& [animationName, animation] : rig.animations) {
            SCOPED_TRACE(std::string(name) + " " + animationName);
            Skeleton& puppet = MakePuppet();
            puppet.rig = &rig;
            for (std::size_t i = 0; i < rig.bones.size(); ++i) {
                // Moves each bone by a different uneven amount, so that the positions set from
                // code are part of the product and a change in rounding has a chance to show.
                puppet.FindBone(rig.bones[i].name)->position += Vec2{3.7f, -1.3f} * static_cast<float>(i);
            }
            puppet.SetAnimation(animationName, false);
            for (int quarter = 0; quarter <= 4; ++quarter) {
                // The animation does not loop, so past its duration the last pose is expected to
                // hold. The first comparison, at 0, comes before any frame has run.
                const float time = std::min(0.25f * static_cast<float>(quarter), animation.duration);
                std::vector<Affine> expected;
                for (const RigBone& bone : rig.bones) {
                    const auto keys = animation.bones.find(bone.name);
                    const BoneKey key = keys == animation.bones.end() ? BoneKey() : Sample(keys->second, time);
                    // Reads a result pushed earlier in this loop, which works because parents come
                    // before their children in a rig.
                    const Affine parent = bone.parentIndex < 0 ? Affine() : expected[bone.parentIndex];
                    const Vec2 position = puppet.FindBone(bone.name)->position;
                    // The last factor brings the pivot to the origin, so the bone turns and scales
                    // about it. Aiming has no part in this product, so a rig with a bone turned
                    // towards a target would not match.
                    expected.push_back(parent * Affine::From(position + key.offset, key.angle, key.scale) *
                                       Affine{.origin = -bone.pivot});
                }
                const std::vector<Affine>& pose = puppet.Pose();
                for (std::size_t i = 0; i < pose.size(); ++i) {
                    EXPECT_EQ(pose[i].xAxis, expected[i].xAxis) << rig.bones[i].name << " at " << time;
                    EXPECT_EQ(pose[i].yAxis, expected[i].yAxis) << rig.bones[i].name << " at " << time;
                    EXPECT_EQ(pose[i].origin, expected[i].origin) << rig.bones[i].name << " at " << time;
                }
                RunQuarterSeconds(1);
            }
            puppet.Owner().DestroyNow();
        }
    }
}

// A figure whose pictures hang on the ends of chains of bones that show nothing themselves, one of them aiming at a
// target, with slots that only some animations and skins show.
constexpr std::string_view kBeast = R"({
    "bones": [{"name": "hips"}, {"name": "spine", "parent": "hips", "pivot": [0, 20]},
              {"name": "neck", "parent": "spine", "pivot": [0, 40]}, {"name": "head", "parent": "neck", "pivot": [0, 60]},
              {"name": "look"}, {"name": "eye", "parent": "head", "pivot": [10, 70], "aimsAt": "look", "aimLimit": 30},
              {"name": "tail", "parent": "hips", "pivot": [-20, 10]}],
    "slots": [{"name": "tail", "bone": "tail", "isKeyedOnly": true}, {"name": "head", "bone": "head", "isTinted": true},
              {"name": "eye", "bone": "eye"}, {"name": "hat", "bone": "head"},
              {"name": "glow", "bone": "neck", "isKeyedOnly": true, "blend": "Additive"}],
    "attachments": {"tail": ["red"], "head": ["green"], "grin": ["blue"], "eye": ["blue"], "glow": ["red"]},
    "skins": {"Plain": {"attachments": {}}, "Fancy": {"tint": ["#ff8040"], "attachments": {"hat": ["red"]}}},
    "animations": {
        "idle": {"duration": 1, "bones": {
            "spine": [{"time": 0}, {"time": 0.5, "angle": 20, "scale": [1.2, 0.9]}, {"time": 1}],
            "neck": [{"time": 0}, {"time": 1, "offset": [5, 5], "ease": "InQuad"}],
            "head": [{"time": 0, "angle": -10}, {"time": 1, "angle": 10}]}},
        "wag": {"duration": 1,
            "bones": {"tail": [{"time": 0}, {"time": 0.5, "angle": 45}, {"time": 1}],
                      "hips": [{"time": 0}, {"time": 0.5, "offset": [0, 10]}, {"time": 1}]},
            "slots": {"tail": [{"time": 0}, {"time": 1, "color": "#ffffff00"}],
                      "head": [{"time": 0}, {"time": 0.5, "attachment": "grin"}],
                      "glow": [{"time": 0, "attachment": "glow", "color": "#ffffff80"}]}}}})";

// Each slot's picture where the whole pose places it, found afresh: the way a skeleton drew before it kept plans of
// the slots and bones that its animations and skins show.
void AddWholePose(DrawList& list, Skeleton& skeleton, const RigSkin* skin, const RigAnimation* animation, float time) {
    const Rig& rig = *skeleton.rig;
    const std::vector<Affine>& pose = skeleton.Pose();
    for (const RigSlot& slot : rig.slots) {
        // With no animation the iterator only needs some value of the right type, so the end of
        // the first animation's slots is used. It is never read, as isKeyed tests the animation
        // first, but the rig must have at least one animation.
        const auto keys = animation ? animation->slots.find(slot.name) : rig.animations.begin()->second.slots.end();
        const bool isKeyed = animation && keys != animation->slots.end();
        if (!isKeyed && slot.isKeyedOnly) continue;
        const SlotLook look = isKeyed ? Sample(keys->second, time) : SlotLook();
        // A look without an attachment falls back to the slot's own name. Under the Plain skin
        // nothing is called "hat", so that slot has no picture and is passed over.
        const SpriteRef picture = rig.Picture(skin, look.attachment.empty() ? slot.name : look.attachment, 0);
        if (!picture || look.color.a <= 0) continue;
        // A skin is needed as soon as a slot is tinted, since it is read without a check. One
        // without tints leaves the slot white.
        const Color tint = slot.isTinted && !skin->tint.empty() ? skin->tint[0] : kWhite;
        list.AddSprite(picture, skeleton.Owner().DrawTransform() * pose[slot.boneIndex],
                       skeleton.color * look.color * tint, slot.blend);
    }
}

TEST_F(SkeletonTest, DrawsWhatItsWholePoseShows) {
    for (const auto& [name, fill] : {std::pair{"red", "#ff0000"}, {"green", "#00ff00"}, {"blue", "#0000ff"}}) {
        WriteData(fmt::format("art/{}.svg", name), fmt::format(R"(<svg width="40" height="30" viewBox="-20 -10 40 30">
            <rect x="-20" y="-10" width="40" height="30" fill="{}"/></svg>)",
                                                               fill));
    }
    WriteData("rigs/beast.json", kBeast);
    const Video video{Video::Output::Offscreen};
    Atlas atlas;
    SpriteCache sprites{atlas, 0.5f, SpriteCache::Backgrounds::Awaited};
    // Each search misses and so puts the picture on the list that LoadMissing works through. This
    // has to come before the skeleton draws, or there would be nothing to stand in.
    for (const char* name : {"red", "green", "blue"}) sprites.Find(*SpriteRef(name).Source(), 1);
    sprites.LoadMissing();
    sprites.AllowStandIns(true);  // at every scale, from the one that is loaded

    Skeleton& beast =
        Make(R"({"position": [30, -20], "angle": 15, "scale": 1.5, "Skeleton": {"rig": "beast"}})").Require<Skeleton>();
    const Rig& rig = *beast.rig;
    const RigSkin* skin = &rig.skins.at("Fancy");  // the first, worn until another is set
    const RigAnimation* animation = nullptr;
    // The test's own copy of the skeleton's clock: set to 0 where an animation starts, left alone
    // by a change of skin, and moved on after each frame.
    float time = 0;
    const auto play = [&](const char* name) {
        beast.SetAnimation(name, true);
        animation = &rig.animations.at(name);
        time = 0;
    };
    const auto wear = [&](const char* name) {
        beast.SetSkin(name);
        skin = &rig.skins.at(name);
    };
    // The steps carry on from one another. Idle and wag take turns, with changes of skin, target
    // and colour between them, so that anything kept from an earlier state and used too long shows
    // up as a difference.
    const std::pair<std::string, std::function<void()>> steps[] = {
        {"at rest", [] {}},
        {"idle", [&] { play("idle"); }},
        {"idle on", [] {}},
        {"aiming",
         [&] {
             beast.FindBone("look")->position = {200, 300};
         }},
        {"plain", [&] { wear("Plain"); }},
        {"wagging", [&] { play("wag"); }},
        {"wagging on", [] {}},
        {"idle again", [&] { play("idle"); }},
        {"fancy and faded",
         [&] {
             wear("Fancy");
             beast.color = {1, 0.5f, 0.5f, 0.8f};
         }},
        {"wagging again", [&] { play("wag"); }},
        {"wagging on and on", [] {}},
    };
    // Both lists share one atlas and cache, so the same picture has the same texture coordinates
    // in each and the vertices can be compared directly.
    DrawList drawn{atlas, sprites}, expected{atlas, sprites};
    for (const auto& [step, act] : steps) {
        act();
        // The first frame follows the change directly, the second shows that the drawing stays
        // right as time moves on with nothing else changed.
        for (int frame = 0; frame < 2; ++frame) {
            drawn.Begin({{-400, -300}, {400, 300}}, 0.5f);
            expected.Begin({{-400, -300}, {400, 300}}, 0.5f);
            beast.Draw(drawn);
            AddWholePose(expected, beast, skin, animation, time);
            const auto vertices = drawn.Vertices(), wanted = expected.Vertices();
            ASSERT_EQ(vertices.size(), wanted.size()) << step << ", frame " << frame;
            // Two empty lists would agree with each other and prove nothing.
            ASSERT_FALSE(vertices.empty()) << step;
            for (std::size_t i = 0; i < vertices.size(); ++i) {
                const DrawList::Vertex &a = vertices[i], &b = wanted[i];
                ASSERT_TRUE(a.position == b.position && a.color == b.color && a.uv == b.uv)
                    << step << ", frame " << frame << ", vertex " << i;
            }
            RunQuarterSeconds(1);
            // Wraps at 1 because both of the beast's animations last one second. It has to move by
            // the same quarter as the frame just run.
            time = std::fmod(time + 0.25f, 1.0f);
        }
    }
}

TEST_F(SkeletonTest, TheShippedMonstersHaveEverySkinAndAnimationTheyAreGiven) {
    const struct {
        std::string name;
        // Both ends are included: the ghost has Skin5 alone, and the slime Skin0 to Skin14.
        int firstSkin, lastSkin;
        bool walks;
    } monsters[] = {
        {"slime", 0, 14, true}, {"slime-boss", 0, 10, true}, {"ghost", 5, 5, true},   {"ghost-boss", 5, 5, true},
        {"chest", 0, 0, false}, {"chest-boss", 0, 0, false}, {"armored", 0, 6, true}, {"armored-boss", 0, 0, true},
    };
    for (const auto& [name, firstSkin, lastSkin, walks] : monsters) {
        SCOPED_TRACE(name);
        const Rig& rig = Rig::Named(name);
        for (const char* animation : {"idle", "hurt", "death"}) EXPECT_TRUE(rig.animations.contains(animation));
        if (walks) {
            // Asks for the first event only. An animation without events would fail here too, as
            // at() throws.
            EXPECT_EQ(rig.animations.at("walk").events.at(0).name, "Footstep");
        }
        for (int id = firstSkin; id <= lastSkin; ++id) {
            const RigSkin& skin = rig.skins.at("Skin" + std::to_string(id));
            for (const char* part : {"ground", "body", "face", "hurt-face"}) EXPECT_TRUE(rig.Picture(&skin, part, 0));
        }
    }
}

TEST_F(SkeletonTest, EachOfTheArchersAttacksLoosesOneArrow) {
    Skeleton& archer = MakePuppet();
    // Replaces the puppet's rig before anything is played. The listeners stay, so the archer's
    // events and completions go to the same cues.
    archer.rig = &Rig::Named("archer");
    EXPECT_TRUE(archer.FindBone("target"));
    for (const char* attack : {"attack", "attack_special"}) {
        cues.clear();
        archer.SetAnimation(attack, false);
        // A little longer than the attack, so that its completion is certain to have come.
        Wait(archer.DurationOf(attack) + 0.1f);
        // The event bears the same name as the attack, so exactly two equal cues mean one arrow
        // and one end. A second arrow would make three.
        EXPECT_EQ(cues, (Cues{attack, attack})) << "the event, then the completion";
    }
}

}  // namespace

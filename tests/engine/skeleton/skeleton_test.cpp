#include "engine/skeleton/skeleton.h"

#include <functional>

#include "engine/core/data_node.h"
#include "engine/core/log.h"
#include "engine/skeleton/rig.h"
#include "support/scene_test.h"

namespace {

using Cues = std::vector<std::string>;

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
    Skeleton& MakePuppet() {
        cues.clear();
        Skeleton& puppet = Object::Create("Puppet").Add<Skeleton>();
        puppet.rig = &rig_;
        puppet.onEvent.Subscribe(&puppet, [this](std::string_view name) { cues.emplace_back(name); });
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
        puppet.onEvent.Subscribe(&puppet, [&, act = interrupt](std::string_view) { act(puppet); });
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
    RunQuarterSeconds(5);
    EXPECT_EQ(cues, (Cues{"rest", "rest"}));
}

TEST_F(SkeletonTest, AnUnknownAnimationIsLoggedAndChangesNothing) {
    const Log::Capture log;
    Skeleton& puppet = MakePuppet();
    puppet.SetAnimation("rest", false);
    puppet.SetAnimation("dance", true);
    RunQuarterSeconds(4);
    EXPECT_EQ(cues, Cues{"rest"});
    EXPECT_TRUE(log.Contains("dance"));
}

TEST_F(SkeletonTest, BonesFollowTheirKeysAndAimAtTheirTarget) {
    Skeleton& puppet = MakePuppet();
    const auto handIsAt = [&](Vec2 place) { return Distance(puppet.Pose()[2].Point({10, 20}), place) < 0.001f; };
    EXPECT_TRUE(handIsAt({10, 20}));

    puppet.SetAnimation("swing", false);
    RunQuarterSeconds(2);
    puppet.FindBone("target")->position = {30, 65};
    EXPECT_TRUE(handIsAt({6, 33})) << "lifted by 5, and turned to a target 30 across and 40 up";

    RunQuarterSeconds(8);
    puppet.FindBone("target")->position = {-100, 0};
    EXPECT_TRUE(handIsAt({0, 30})) << "the last pose is held, and the turn stops at its limit";
}

TEST_F(SkeletonTest, ARigThatCannotBePlayedIsRefused) {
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
                puppet.FindBone(rig.bones[i].name)->position += Vec2{3.7f, -1.3f} * static_cast<float>(i);
            }
            puppet.SetAnimation(animationName, false);
            for (int quarter = 0; quarter <= 4; ++quarter) {
                const float time = std::min(0.25f * static_cast<float>(quarter), animation.duration);
                std::vector<Affine> expected;
                for (const RigBone& bone : rig.bones) {
                    const auto keys = animation.bones.find(bone.name);
                    const BoneKey key = keys == animation.bones.end() ? BoneKey() : Sample(keys->second, time);
                    const Affine parent = bone.parentIndex < 0 ? Affine() : expected[bone.parentIndex];
                    const Vec2 position = puppet.FindBone(bone.name)->position;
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

TEST_F(SkeletonTest, TheShippedMonstersHaveEverySkinAndAnimationTheyAreGiven) {
    const struct {
        std::string name;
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
    archer.rig = &Rig::Named("archer");
    EXPECT_TRUE(archer.FindBone("target"));
    for (const char* attack : {"attack", "attack_special"}) {
        cues.clear();
        archer.SetAnimation(attack, false);
        Wait(archer.DurationOf(attack) + 0.1f);
        EXPECT_EQ(cues, (Cues{attack, attack})) << "the event, then the completion";
    }
}

}  // namespace

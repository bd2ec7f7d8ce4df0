/*
 * Gives a test its own scene, run by hand in frames of a fixed 1/60 second. A listener resets the
 * state that lives outside scenes before each test, and the fixture then sets the data folder and
 * the random seed.
 */
#include "support/scene_test.h"

#include <filesystem>

#include "engine/core/random.h"
#include "engine/core/scene_state.h"
#include "engine/scene/object_file.h"

namespace {

constexpr float kFrame = 1.0f / 60;

// Every test starts as a new process would, whatever the one before it logged or left behind outside a scene.
class FreshStateForEachTest : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { ResetSceneState(); }
};

// Initialising this constant registers the listener, which the test framework then owns.
const bool isFreshForEachTest = (testing::UnitTest::GetInstance()->listeners().Append(new FreshStateForEachTest), true);

}  // namespace

SceneTest::SceneTest() {
    // Found beside the executable, so the working directory does not matter.
    DataFolder::Set(std::filesystem::read_symlink("/proc/self/exe").parent_path() / "data");
    Random::Seed(1);
}

Object& SceneTest::Make(std::string_view json, Object* parent) {
    return (parent ? *parent : scene.Root()).Adopt(BuildObject(ExpandObject(ParseData(json, "test"))));
}

void SceneTest::WriteData(std::string_view file, std::string_view contents) {
    DataFolder::Set(ownData_.Path());
    ownData_.Write(file, contents);
}

void SceneTest::RunFrames(int count) {
    for (int i = 0; i < count; ++i) scene.RunFrame(kFrame);
}

void SceneTest::Wait(float seconds) {
    // Rounded to whole frames: 0.5 seconds are 30.
    RunFrames(RoundToInt(seconds / kFrame));
}

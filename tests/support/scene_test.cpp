#include "support/scene_test.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/random.h"
#include "engine/scene/object_file.h"

namespace {

constexpr float kFrame = 1.0f / 60;

}  // namespace

TemporaryFolder::TemporaryFolder() : path_(std::filesystem::temp_directory_path() / "tolvrik-XXXXXX") {
    if (!mkdtemp(path_.data())) throw std::runtime_error("Cannot make a temporary folder");
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

void TemporaryFolder::Write(std::string_view file, std::string_view contents) const {
    const std::filesystem::path path = std::filesystem::path(path_) / file;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << contents;
}

SceneTest::SceneTest() {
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
    RunFrames(RoundToInt(seconds / kFrame));
}

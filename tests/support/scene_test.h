#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/scene/scene.h"
#include "support/temporary_folder.h"

// An empty scene over the shipped data folder.
class SceneTest : public testing::Test {
protected:
    SceneTest();

    // Builds and wakes an object written as in a scene file.
    Object& Make(std::string_view json, Object* parent = nullptr);

    // Switches to a data folder of the test's own and puts a file in it.
    void WriteData(std::string_view file, std::string_view contents);

    void RunFrames(int count);
    void Wait(float seconds);

    Scene scene;

private:
    TemporaryFolder ownData_;
};

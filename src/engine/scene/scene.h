#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/scene/object.h"

// Owns every object and runs the frame. One exists at a time; ending it clears all process-wide game state.
class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    static Scene& Current();

    // The nameless parent of the top-level objects.
    Object& Root() { return *root_; }

    // Adds the objects of a scene file, such as "scenes/main", and wakes them.
    void Load(std::string_view path);

    // The first object of that name, inactive ones included; null when there is none.
    Object* Find(std::string_view name);

    // Everything of one frame but the drawing.
    void RunFrame(float seconds);

    int ObjectCount();

private:
    friend class Object;

    void RunFixedSteps();
    void DestroyDoomed();

    int lastObjectId_ = 0;
    double fixedTime_ = 0;
    std::unique_ptr<Object> root_;
    std::vector<Handle<Object>> doomed_;
    std::vector<std::unique_ptr<Object>> retired_;
};

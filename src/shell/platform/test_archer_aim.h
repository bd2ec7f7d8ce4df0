#pragma once

#include "engine/scene/component.h"

struct Bone;

// For trying out a rig: makes the Skeleton on its object aim at the pointer.
class testArcherAim : public Component {
public:
    void Start() override;
    void Update() override;

private:
    Bone* target_ = nullptr;
};

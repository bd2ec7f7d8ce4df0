#pragma once

#include <string_view>

#include "engine/scene/component.h"

// Plays its object's audio source at every event of the object's Skeleton: the twang of a bow as it is released.
class AnimationSound : public Component {
public:
    void Awake() override;

private:
    void Play(std::string_view eventName);
};

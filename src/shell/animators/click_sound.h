#pragma once

#include "engine/scene/component.h"

// Plays the click sound when the object's control is used: for controls whose handler plays none.
class ClickSound : public Component {
public:
    void Awake() override;
};

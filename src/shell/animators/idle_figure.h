#pragma once

#include <string>

#include "engine/scene/component.h"

// Dresses the Skeleton of a figure that is only there to be looked at, and lets it idle.
class IdleFigure : public Component {
public:
    std::string skin;

    void Fields(auto& field) { field("skin", skin); }

    void Awake() override;
};

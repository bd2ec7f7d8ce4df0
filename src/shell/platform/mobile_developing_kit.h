#pragma once

#include "engine/scene/component.h"

// Holds the camera, which the field and the interface share, to the shape that the game was designed for.
class MobileDevelopingKit : public Component {
public:
    float DesignWidth = 1920;
    float DesignHeight = 1080;

    void Fields(auto& field) {
        field("DesignWidth", DesignWidth);
        field("DesignHeight", DesignHeight);
    }

    void AwakeMe();
};

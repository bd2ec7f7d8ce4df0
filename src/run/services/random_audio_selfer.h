#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

// Replays its object's audio source at random intervals: an ambient sound.
class RandomAudioSelfer : public Component {
public:
    Vec2 RandomInterval;  // least and greatest seconds between plays

    void Fields(auto& field) { field("RandomInterval", RandomInterval); }

    void Start() override { DrawWait(); }
    void Update() override;

private:
    void DrawWait();

    float currentPlayAfter_ = 0;
};

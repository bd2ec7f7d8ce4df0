#pragma once

#include "engine/core/math.h"
#include "engine/render/ribbon.h"

// A line through points, straight or crackling like lightning.
class LineRenderer : public Ribbon {
public:
    std::vector<Vec2> points;
    bool isLocal = false;  // the points are relative to the object, not in the world

    float jitter = 0;       // how far the line strays to either side between its points
    float jitterStep = 36;  // the distance between two kinks
    float jitterRate = 20;  // new shapes a second
    float fadeTime = 0;     // seconds from activation until it has faded away; 0 for never

    void OnEnable() override;
    void Draw(DrawList& list) override;

    void Fields(auto& field) {
        Ribbon::Fields(field);
        field("points", points);
        field("isLocal", isLocal);
        field("jitter", jitter);
        field("jitterStep", jitterStep);
        field("jitterRate", jitterRate);
        field("fadeTime", fadeTime);
    }

private:
    std::vector<Vec2> Path(float age) const;

    double shownAt_ = 0;
    std::uint64_t seed_ = 0;
};

#pragma once

#include "engine/core/math.h"
#include "engine/render/ribbon.h"

// A ribbon along the way that its object has just come.
class TrailRenderer : public Ribbon {
public:
    float time = 0.25f;  // seconds for which a point of the way is shown

    // Forgets the way so far: for after a jump. Activation does it too.
    void Clear() { marks_.clear(); }

    void OnEnable() override { Clear(); }
    void LateUpdate() override;
    void Draw(DrawList& list) override;

    void Fields(auto& field) {
        Ribbon::Fields(field);
        field("time", time);
    }

private:
    struct Mark {
        Vec2 position;
        double time;
    };

    std::vector<Mark> marks_;  // oldest first
};

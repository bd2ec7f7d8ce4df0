#pragma once

#include <string>

#include "engine/scene/component.h"
#include "rules/stats/damage_data.h"

// One pooled damage area: for a time, it hurts the monsters in a circle at every tick.
class GroundEffectSelfer : public Component {
public:
    float ScaleMultiplier = 1;  // the scale of "GFX" for each world unit of radius
    std::string templateName;   // its own pool key

    void Fields(auto& field) {
        field("ScaleMultiplier", ScaleMultiplier);
        field("templateName", templateName);
    }

    // The radius is in game units.
    void TakeInfo(float radius, float duration, float tickTime, const DamageData& damage);
    void DestroyEffect();

    void Update() override;

private:
    void RestartGraphics();
    void ApplyTick() const;

    bool isStart_ = false;
    float worldRadius_ = 0;
    float duration_ = 0;
    float tickTime_ = 0;
    DamageData damage_;
    float currentTime_ = 0;      // since the last tick
    float currentDuration_ = 0;  // since the start
};

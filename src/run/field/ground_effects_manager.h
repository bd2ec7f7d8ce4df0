#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/singleton.h"
#include "rules/stats/damage_data.h"

class GroundEffectSelfer;

// The damage area of a bounty, which alone hurts the moment it lands.
inline constexpr std::string_view kBountyGroundEffect = "ClickableGroundEffectPrefab";

// A chain visual, and the seconds that it has left.
struct CustomFloatAndGO {
    Handle<Object> TheGO;
    float TheFloat = 0;
};

// Tracks the damage areas and the chain visuals on the field, so that none outlives its time or the run.
class GroundEffectsManager : public Singleton<GroundEffectsManager> {
public:
    std::map<int, Handle<GroundEffectSelfer>> AllGroundEffects;                      // by object id
    std::map<std::string, std::vector<CustomFloatAndGO>, std::less<>> ChainEffects;  // by pool key

    void AwakeMe();
    void Update() override;

    void StartRun() {}
    void EndRun() { RemoveAllEffects(); }
    void DoReset() { RemoveAllEffects(); }

    // The radius is in game units.
    void SpawnGround(std::string_view templateName, Vec2 Pos, float radius, float duration, float tickTime,
                     const DamageData& damage);
    void RemoveGroundEffect(int HashCode) { AllGroundEffects.erase(HashCode); }

    // Stretches every LineRenderer of the template between the two points.
    void SpawnChainEffect(std::string_view templateName, Vec2 startPos, Vec2 endPos, float Duration);

private:
    void AgeChainEffects(float seconds);
    void RemoveAllEffects();
};

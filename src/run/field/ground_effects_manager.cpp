/*
 * Hands out pooled damage areas and chain visuals and sees that they go back. Areas time
 * themselves and leave the list through DestroyEffect, while chain visuals have no clock of their
 * own and are aged here each frame. At the end of a run or on a reset, RemoveAllEffects clears
 * both.
 */
#include "run/field/ground_effects_manager.h"

#include <limits>

#include "engine/render/line_renderer.h"
#include "engine/scene/registry.h"
#include "run/field/ground_effect_selfer.h"
#include "run/services/object_pooler.h"

REGISTER_COMPONENT(GroundEffectsManager);

void GroundEffectsManager::AwakeMe() {
    RegisterInstance();
}

void GroundEffectsManager::Update() {
    AgeChainEffects(Time::deltaTime);
}

void GroundEffectsManager::SpawnGround(std::string_view templateName, Vec2 Pos, float radius, float duration,
                                       float tickTime, const DamageData& damage) {
    Object& object = ObjectPooler::instance->GiveMeObject(templateName, &Owner(), Pos, false);
    GroundEffectSelfer& area = object.Require<GroundEffectSelfer>();
    // Listed first: its first tick may end the run, which must then find it.
    AllGroundEffects[object.Id()] = area;
    area.TakeInfo(radius, duration, tickTime, damage);
}

void GroundEffectsManager::SpawnChainEffect(std::string_view templateName, Vec2 startPos, Vec2 endPos, float Duration) {
    Object& visual = ObjectPooler::instance->GiveMeObject(templateName, &Owner(), Owner().Position(), false);
    for (LineRenderer* line : visual.GetAllInChildren<LineRenderer>()) line->points = {startPos, endPos};
    // Looks the key up as a view, so a string is built only for the first visual of a template.
    auto entry = ChainEffects.find(templateName);
    if (entry == ChainEffects.end()) entry = ChainEffects.try_emplace(std::string(templateName)).first;
    entry->second.push_back({visual, Duration});
}

void GroundEffectsManager::AgeChainEffects(float seconds) {
    for (auto& [key, visuals] : ChainEffects) {
        // Goes backwards because erasing shifts the later entries down; the ones still to be
        // visited keep their index.
        for (auto index = std::ssize(visuals) - 1; index >= 0; --index) {
            CustomFloatAndGO& visual = visuals[index];
            visual.TheFloat -= seconds;
            if (visual.TheFloat > 0) continue;
            ObjectPooler::instance->ReturnObjectToPool(*visual.TheGO, key);
            visuals.erase(visuals.begin() + index);
        }
    }
}

void GroundEffectsManager::RemoveAllEffects() {
    while (!AllGroundEffects.empty()) AllGroundEffects.rbegin()->second->DestroyEffect();
    // Subtracting infinity expires the remaining visuals whatever time they have left.
    AgeChainEffects(std::numeric_limits<float>::infinity());
}

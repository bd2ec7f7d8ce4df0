#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/named_enum.h"
#include "engine/core/records.h"
#include "engine/render/sprite.h"
#include "engine/scene/template_ref.h"

NAMED_ENUM(ProjectileMotionBehaviour, Normal, Arc, Above, Circular);
NAMED_ENUM(SkillTags, Call, Fall, Single, Area, Duration, Chain);

// One kind of projectile, or the skill that launches such projectiles. Its name is also the source of its hits.
struct ProjectileInfo {
    bool HasTag(SkillTags tag) const { return std::find(tags.begin(), tags.end(), tag) != tags.end(); }

    double Parameter(std::string_view key, double fallback) const {
        const auto found = Parameters.find(key);
        return found == Parameters.end() ? fallback : found->second;
    }

    std::string functionName;  // The record's name.
    bool isTriggeredBySkill = false;
    Ref<ProjectileInfo> Caller;  // The skill that gives a triggered projectile its damage source, lifetime and area.
    std::vector<SkillTags> tags;
    std::map<std::string, double, std::less<>> Parameters;  // "damage1", "Radius", "Duration", "TickTime" and others.
    bool isArcherProjectile = false;

    float speed = 0;  // World units a second.
    TemplateRef mainTemplate;
    TemplateRef deathTemplate;
    bool isSpawnDeathOnlyOnDeath = false;
    TemplateRef FireSoundTemplate;
    TemplateRef HitSoundTemplate;
    float deafFXDuration = 1.5f;  // Seconds that the death effect stays.
    float DestroyAfter = 1;
    float FullyDestroyWithTailAfter = 3;
    float angleIncrement = 20;  // Degrees between the neighbours of a fan.
    ProjectileMotionBehaviour MotionBehaviour = ProjectileMotionBehaviour::Normal;

    // Skills only.
    Ref<ProjectileInfo> triggeredProjectileInfo;
    TemplateRef skill_mainTemplate;
    TemplateRef skill_deathTemplate;
    TemplateRef skill_chainEffectTemplate;
    TemplateRef skill_FireSoundTemplate;
    TemplateRef skill_HitSoundTemplate;
    float BaseArea_ToDivideOn = 100;  // The radius, in world units, at which the area projectile has scale 1.

    // For authors, apart from Icon_Large, with which the skills screen shows a special skill.
    SpriteRef Icon_Large;
    SpriteRef Icon_Small;
    Color Icon_Color;
    SpriteRef Icon_BG;
    int BaseProjectileCount = 5;
    bool IgnoreEffectsAmount = false;
    bool isTheSkillAPorjectile = false;
    float skill_deafFXDuration = 1.5f;
    float skill_DestroyAfter = 1;

    void Fields(auto& field) {
        field("isTriggeredBySkill", isTriggeredBySkill);
        field("Caller", Caller);
        field("tags", tags);
        field("Parameters", Parameters);
        field("isArcherProjectile", isArcherProjectile);
        field("speed", speed);
        field("mainTemplate", mainTemplate);
        field("deathTemplate", deathTemplate);
        field("isSpawnDeathOnlyOnDeath", isSpawnDeathOnlyOnDeath);
        field("FireSoundTemplate", FireSoundTemplate);
        field("HitSoundTemplate", HitSoundTemplate);
        field("deafFXDuration", deafFXDuration);
        field("DestroyAfter", DestroyAfter);
        field("FullyDestroyWithTailAfter", FullyDestroyWithTailAfter);
        field("angleIncrement", angleIncrement);
        field("MotionBehaviour", MotionBehaviour);
        field("triggeredProjectileInfo", triggeredProjectileInfo);
        field("skill_mainTemplate", skill_mainTemplate);
        field("skill_deathTemplate", skill_deathTemplate);
        field("skill_chainEffectTemplate", skill_chainEffectTemplate);
        field("skill_FireSoundTemplate", skill_FireSoundTemplate);
        field("skill_HitSoundTemplate", skill_HitSoundTemplate);
        field("BaseArea_ToDivideOn", BaseArea_ToDivideOn);
        field("Icon_Large", Icon_Large);
        field("Icon_Small", Icon_Small);
        field("Icon_Color", Icon_Color);
        field("Icon_BG", Icon_BG);
        field("BaseProjectileCount", BaseProjectileCount);
        field("IgnoreEffectsAmount", IgnoreEffectsAmount);
        field("isTheSkillAPorjectile", isTheSkillAPorjectile);
        field("skill_deafFXDuration", skill_deafFXDuration);
        field("skill_DestroyAfter", skill_DestroyAfter);
    }
};

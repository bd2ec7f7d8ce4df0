#pragma once

#include <string>
#include <vector>

#include "engine/core/records.h"
#include "engine/scene/template_ref.h"
#include "rules/definitions/projectile_info.h"

// A skill described on its own, for authors. The game loads SkillDetailInfo and ProjectileInfo instead.
struct SkillInfo {
    std::string functionName;  // The record's name.
    std::vector<SkillTags> tags;
    Ref<ProjectileInfo> projectileInfo;
    TemplateRef mainTemplate;
    TemplateRef deathTemplate;
    float DamagePercentage = 0;
    float ActivateAfter = 0;
    float deafFXDuration = 1.5f;
    float DestroyAfter = 1;

    void Fields(auto& field) {
        field("tags", tags);
        field("projectileInfo", projectileInfo);
        field("mainTemplate", mainTemplate);
        field("deathTemplate", deathTemplate);
        field("DamagePercentage", DamagePercentage);
        field("ActivateAfter", ActivateAfter);
        field("deafFXDuration", deafFXDuration);
        field("DestroyAfter", DestroyAfter);
    }
};

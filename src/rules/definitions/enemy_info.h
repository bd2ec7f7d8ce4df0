/*
 * Describes one look of a monster kind as plain data and derives its name from the kind and the
 * skin number.
 */
#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/core/named_enum.h"
#include "engine/render/sprite.h"
#include "engine/scene/template_ref.h"

// These names become part of functionName, so renaming one changes the names built from it.
NAMED_ENUM(EnemyType, Slime, Ghost, TreasureChest, Ore, Armored);

// One look of a monster kind. Monsters in play take everything from their templates.
struct EnemyInfo {
    // Computed on each call rather than stored: Ghost with skin 2 gives "Ghost_2", and two records
    // with the same pair share a name.
    std::string functionName() const { return std::string(EnumName(enemyType)) + "_" + std::to_string(skinNumber); }

    TemplateRef Template;
    EnemyType enemyType = EnemyType::Slime;
    int skinNumber = 0;
    bool isCanAppearFirstFloor = true;
    Vec2 ShadowPosition_Normal{};
    Vec2 ShadowPosition_Boss{};
    SpriteRef NormalSprite;
    SpriteRef BossSprite;

    void Fields(auto& field) {
        field("Template", Template);
        field("enemyType", enemyType);
        field("skinNumber", skinNumber);
        field("isCanAppearFirstFloor", isCanAppearFirstFloor);
        field("ShadowPosition_Normal", ShadowPosition_Normal);
        field("ShadowPosition_Boss", ShadowPosition_Boss);
        field("NormalSprite", NormalSprite);
        field("BossSprite", BossSprite);
    }
};

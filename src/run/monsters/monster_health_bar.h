#pragma once

#include <array>

#include "engine/core/color.h"
#include "root/helpers/bar_selfer.h"

class EnemyStatsData;
class Object;

// The bar over a monster: hidden until the first hit, and then redrawn only as often as the eye can tell.
class MonsterHealthBar {
public:
    Handle<Object> EnemyCanvasGO;
    BarSelfer bar;
    std::array<Color, 3> colors;  // of the fill, by thirds from empty to full

    void Fields(auto& field) {
        field("EnemyCanvasGO", EnemyCanvasGO);
        field("colors", colors);
        bar.Fields(field);
    }

    void Hide();
    void Show(const EnemyStatsData& stats);
    void MarkDirty() { isDirty_ = true; }
    void Flush(const EnemyStatsData& stats);
    void Draw(const EnemyStatsData& stats);

private:
    double lastTimeUpdated_ = 0;
    float lastFractionShown_ = -1;
    bool isDirty_ = false;
};

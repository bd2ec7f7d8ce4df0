/*
 * Keeps a monster's bar in step with its health while redrawing sparingly: Show draws at once when
 * the bar appears, MarkDirty records a change, and Flush draws it once enough time and health have
 * gone by.
 */
#include "run/monsters/monster_health_bar.h"

#include "engine/scene/object.h"
#include "engine/ui/image.h"
#include "rules/stats/enemy_stats_data.h"

namespace {

constexpr float HEALTH_BAR_MIN_INTERVAL = 0.05f;
constexpr float HEALTH_BAR_MIN_FRACTION_DELTA = 0.01f;

float FractionOf(const EnemyStatsData& stats) {
    return stats.Health.Value() > 0 ? static_cast<float>(stats.CurrentHealth() / stats.Health.Value()) : 0;
}

}  // namespace

void MonsterHealthBar::Hide() {
    EnemyCanvasGO->SetActive(false);
    isDirty_ = false;
}

void MonsterHealthBar::Show(const EnemyStatsData& stats) {
    if (EnemyCanvasGO->IsActiveSelf()) return;
    EnemyCanvasGO->SetActive(true);
    Draw(stats);
}

void MonsterHealthBar::Flush(const EnemyStatsData& stats) {
    if (!isDirty_ || Time::now - lastTimeUpdated_ < HEALTH_BAR_MIN_INTERVAL) return;
    // A smaller change leaves the bar dirty, so slight losses add up against the fraction last
    // drawn.
    if (std::abs(FractionOf(stats) - lastFractionShown_) >= HEALTH_BAR_MIN_FRACTION_DELTA) Draw(stats);
}

void MonsterHealthBar::Draw(const EnemyStatsData& stats) {
    lastFractionShown_ = FractionOf(stats);
    lastTimeUpdated_ = Time::now;
    isDirty_ = false;
    bar.ManageBar(stats.CurrentHealth(), stats.Health.Value());
    const int band = static_cast<int>(lastFractionShown_ * static_cast<float>(colors.size()));
    // Full health gives band 3 of 3 colours, which the minimum brings back to 2.
    bar.BarImage->color = colors[std::min<std::size_t>(band, colors.size() - 1)];
}

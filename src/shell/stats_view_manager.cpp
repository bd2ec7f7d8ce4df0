/*
 * Rebuilds the stats list lazily. A request only sets a flag, which the end of the frame acts on
 * once if the panel is open. While it is closed the flag waits, and opening the panel rebuilds at
 * once.
 */
#include "shell/stats_view_manager.h"

#include "engine/scene/registry.h"
#include "engine/ui/label.h"
#include "engine/ui/modal.h"
#include "shell/menu_panel.h"
#include "shell/stats_summary.h"

REGISTER_COMPONENT(StatsViewManager);

namespace {

constexpr float kContentMargin = 50;

}  // namespace

void StatsViewManager::AwakeMe() {
    if (!RegisterInstance()) return;
    UpdateStatsView();
}

void StatsViewManager::LateUpdate() {
    if (isDirty_ && isStatsViewShown && StatsViewPanel->IsActive()) UpdateStatsViewImmediate();
}

void StatsViewManager::ClickedOnShowHideStatsView() {
    isStatsViewShown = !isStatsViewShown;
    PopMenuPanel(isStatsViewShown, *StatsViewPanel, *ShowHideStatsViewButton, ShowPosition);
    StatsViewPanel->Require<Modal>().SetOpen(isStatsViewShown);
    if (isStatsViewShown) UpdateStatsViewImmediate();
}

void StatsViewManager::UpdateStatsViewImmediate() {
    isDirty_ = false;
    StatsText->SetText(StatsSummaryText());
    // Measured after the text is set, since the height depends on the new text.
    ContentParent->SetSize({ContentParent->Size().x, StatsText->PreferredHeight() + kContentMargin});
}

#pragma once

#include "engine/scene/singleton.h"

class Label;

// The panel that lists the player's effective stats.
class StatsViewManager : public Singleton<StatsViewManager> {
public:
    Handle<Label> StatsText;
    Handle<Object> ContentParent;  // scrolled; its height follows the text
    Handle<Object> StatsViewPanel;
    Handle<Object> ShowHideStatsViewButton;  // the panel grows out of it
    Vec2 ShowPosition{0, 0};

    bool isStatsViewShown = false;

    void Fields(auto& field) {
        field("StatsText", StatsText);
        field("ContentParent", ContentParent);
        field("StatsViewPanel", StatsViewPanel);
        field("ShowHideStatsViewButton", ShowHideStatsViewButton);
        field("ShowPosition", ShowPosition);
    }

    static void Handlers(auto& handler) {
        handler("ClickedOnShowHideStatsView", &StatsViewManager::ClickedOnShowHideStatsView);
    }

    void AwakeMe();
    void LateUpdate() override;

    void ClickedOnShowHideStatsView();
    // Has an open list rebuilt at the end of the frame.
    void UpdateStatsView() { isDirty_ = true; }

private:
    void UpdateStatsViewImmediate();

    bool isDirty_ = true;
};

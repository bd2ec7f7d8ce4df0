#pragma once

#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/render/sprite.h"
#include "engine/scene/singleton.h"

class Image;

struct SkullEntry {
    SpriteRef Icon;
    Vec2 Offset{0, 0};
    int TotalKillsForNextLevel = 1000;  // lifetime kills, not those of this level alone

    void Fields(auto& field) {
        field("Icon", Icon);
        field("Offset", Offset);
        field("TotalKillsForNextLevel", TotalKillsForNextLevel);
    }
};

// The skull that grows with the player's lifetime kills. Desktop only: on mobile there is no instance.
class SkullManager : public Singleton<SkullManager> {
public:
    Handle<Image> SkullImage;
    Handle<Object> SkullImageRect;
    std::vector<SkullEntry> SkullEntries;  // by level
    Color TooltipLevelColor{1, 0.84f, 0.32f, 1};
    Color TooltipLabelColor{0.72f, 0.79f, 0.92f, 1};
    Color TooltipRemainingColor{0.66f, 0.92f, 0.66f, 1};
    Color TooltipTotalColor{1, 0.71f, 0.71f, 1};

    void Fields(auto& field) {
        field("SkullImage", SkullImage);
        field("SkullImageRect", SkullImageRect);
        field("SkullEntries", SkullEntries);
        field("TooltipLevelColor", TooltipLevelColor);
        field("TooltipLabelColor", TooltipLabelColor);
        field("TooltipRemainingColor", TooltipRemainingColor);
        field("TooltipTotalColor", TooltipTotalColor);
    }

    static void Handlers(auto& handler) {
        handler("ShowSkullTooltip", &SkullManager::ShowSkullTooltip);
        handler("HideSkullTooltip", &SkullManager::HideSkullTooltip);
    }

    void AwakeMe();
    // Only counts: the picture changes when a run starts or ends.
    void OnMonsterKilled();
    void RefreshSkullVisuals() { UpdateSkullVisuals(); }

    // Levels count from 0.
    int GetSkullLevel() const;
    bool IsAtMaxLevel() const;
    int GetKillsRemainingToNextLevel() const;
    int GetKillsAtLevelStart(int level) const;
    int GetKillsIntoCurrentLevel() const;

    void ShowSkullTooltip();
    void HideSkullTooltip();

private:
    void UpdateSkullVisuals();
    std::string BuildSkullTooltipText() const;
    std::string CountLine(std::string_view key, int count, Color color) const;
};

/*
 * Turns the player's lifetime kills into a skull level, a picture and a tooltip. Only the kill
 * total is stored: the level is worked out from it and SkullEntries whenever it is needed, so the
 * two cannot drift apart. The entries must be sorted by rising kill totals, since the search for
 * the level stops at the first one that is not reached.
 */
#include "progression/skull/skull_manager.h"

#include "engine/scene/registry.h"
#include "engine/ui/image.h"
#include "root/helpers/color_tags.h"
#include "root/helpers/saturating.h"
#include "root/save/player_data.h"
#include "rules/localizer_manager.h"
#include "shell/tooltip_controller.h"
#include "shell/ui_manager.h"

REGISTER_COMPONENT(SkullManager);

using MyExtensions::ToColored;

namespace {

constexpr float kTooltipHeight = 50;
constexpr Vec2 kTooltipAnchor{0.5f, 0};

int TotalKills() {
    return Player().TotalMonstersKilled_ForSkulls;
}

// Null while there is no UIManager or it has no tooltip, so callers test the result before using
// it.
TooltipController* SharedTooltip() {
    return UIManager::instance ? UIManager::instance->GlobalTooltip.Get() : nullptr;
}

}  // namespace

void SkullManager::AwakeMe() {
    if (RegisterInstance()) UpdateSkullVisuals();
}

void SkullManager::OnMonsterKilled() {
    // The total stops at the top of its range instead of wrapping to a negative number.
    SaturatingAdd(Player().TotalMonstersKilled_ForSkulls);
}

int SkullManager::GetSkullLevel() const {
    int level = 0;
    while (level + 1 < std::ssize(SkullEntries) && TotalKills() >= SkullEntries[level].TotalKillsForNextLevel) ++level;
    return level;
}

bool SkullManager::IsAtMaxLevel() const {
    return GetSkullLevel() + 1 == std::ssize(SkullEntries);
}

int SkullManager::GetKillsRemainingToNextLevel() const {
    // An empty list needs its own test: its level is 0, which IsAtMaxLevel does not count as the
    // maximum.
    if (SkullEntries.empty() || IsAtMaxLevel()) return 0;
    return SkullEntries[GetSkullLevel()].TotalKillsForNextLevel - TotalKills();
}

int SkullManager::GetKillsAtLevelStart(int level) const {
    if (level <= 0 || SkullEntries.empty()) return 0;
    // A level starts at the total that ended the one before, hence the entry at level - 1. Levels
    // past the end of the list are cut back to its last entry.
    return SkullEntries[std::min<std::size_t>(level, SkullEntries.size()) - 1].TotalKillsForNextLevel;
}

int SkullManager::GetKillsIntoCurrentLevel() const {
    return TotalKills() - GetKillsAtLevelStart(GetSkullLevel());
}

// The scene leaves the skull hidden, and so it stays on mobile.
void SkullManager::UpdateSkullVisuals() {
    if (!SkullImage || SkullEntries.empty()) return;
    const SkullEntry& entry = SkullEntries[GetSkullLevel()];
    SkullImage->sprite = entry.Icon;
    SkullImage->Owner().SetActive(true);
    if (SkullImageRect) SkullImageRect->SetAnchoredPosition(entry.Offset);
}

void SkullManager::ShowSkullTooltip() {
    if (!SharedTooltip() || !SkullImage) return;
    SharedTooltip()->ShowTooltip(BuildSkullTooltipText(), SkullImage->Owner().Position(), kTooltipHeight,
                                 kTooltipAnchor);
}

void SkullManager::HideSkullTooltip() {
    if (SharedTooltip()) SharedTooltip()->HideTooltip();
}

std::string SkullManager::BuildSkullTooltipText() const {
    std::string title =
        LocalizerManager::GetTranslatedThenReplaceValues("SkullLv_Text", std::to_string(GetSkullLevel() + 1));
    if (IsAtMaxLevel()) title += " (" + LocalizerManager::GetTranslatedValue("Max_Text") + ")";

    std::string text = "<size=120%><b>" + ToColored(title, TooltipLevelColor) + "</b></size>\n";
    // At the highest level nothing remains, and the line is left out.
    if (const int remaining = GetKillsRemainingToNextLevel(); remaining > 0)
        text += CountLine("SkullKillsRemaining_Text", remaining, TooltipRemainingColor) + "\n";
    return text + CountLine("SkullTotalConsumed_Text", TotalKills(), TooltipTotalColor);
}

std::string SkullManager::CountLine(std::string_view key, int count, Color color) const {
    return ToColored(LocalizerManager::GetTranslatedValue(key) + ":", TooltipLabelColor) + " " +
           ToColored("<b>" + MyExtensions::ToReadable(count) + "</b>", color);
}

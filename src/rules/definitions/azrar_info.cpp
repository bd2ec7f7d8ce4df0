/*
 * Finds a button's stage condition, and allows the red preview once the highest stage reaches a
 * positive LevelToShowRed and such a condition exists.
 */
#include "rules/definitions/azrar_info.h"

#include "root/save/player_data.h"

const AzrarCondition* AzrarInfo::StageCondition() const {
    const auto found = std::ranges::find(Conditions, ConditionKind::Cond_MonstersLevel, &AzrarCondition::kind);
    return found == Conditions.end() ? nullptr : &*found;
}

bool AzrarInfo::IsPreviewStageReached() const {
    return LevelToShowRed > 0 && Player().MonstersLevel_MaxReached >= LevelToShowRed && StageCondition();
}

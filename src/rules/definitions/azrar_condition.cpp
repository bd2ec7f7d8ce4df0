/*
 * Tests one condition against the live save record, reading just the fields that belong to its
 * kind.
 */
#include "rules/definitions/azrar_condition.h"

#include "root/save/player_data.h"
#include "rules/definitions/azrar_info.h"

bool AzrarCondition::IsMet() const {
    using enum ConditionKind;
    const playerData& player = Player();
    switch (kind) {
        case Cond_AlwaysMet: return true;
        // CheckCondition rejects this kind without an Azrar, so the reference is followed without
        // a test.
        case Cond_PrevAzrar: return player.AzrarLevels[Azrar->FunctionName] >= Level;
        case Cond_PlayerLevel: return player.PlayerLevel >= PlayerLevel;
        case Cond_MonstersLevel: return player.MonstersLevel_MaxReached >= MonstersLevel;
        case Cond_TotalCurrency: return player.TotalCurrenciesGained_CurrentRun[Currency] >= Amount;
        case Cond_SystemUnlocked: return player.UnlockedSystems[System];
        case Cond_SkillUnlocked:
            return player.UnlockedSystems[UnlockableSystems::Skills] &&
                   (SkillName.empty() || player.SkillIsUnlocked[SkillName]);
    }
    // Reached only by a value outside the enumeration, since every case returns.
    return false;
}

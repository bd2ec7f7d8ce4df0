#pragma once

#include <string>

#include "engine/core/named_enum.h"
#include "engine/core/records.h"
#include "root/save/enums.h"

struct AzrarInfo;

NAMED_ENUM(ConditionKind, Cond_AlwaysMet, Cond_PrevAzrar, Cond_PlayerLevel, Cond_MonstersLevel, Cond_TotalCurrency,
           Cond_SystemUnlocked, Cond_SkillUnlocked);

// Whether an upgrade button, a gem stat or an item stat is available. Each kind has its own fields:
// {"kind": "Cond_MonstersLevel", "MonstersLevel": 5}.
struct AzrarCondition {
    // Asks the live save record afresh every time.
    bool IsMet() const;

    ConditionKind kind = ConditionKind::Cond_AlwaysMet;
    Ref<AzrarInfo> Azrar;
    int Level = 1;
    int PlayerLevel = 0;
    int MonstersLevel = 0;  // Compared with the highest stage reached.
    Currencies Currency = Currencies::Gold;
    double Amount = 0;  // Gained in the current run; between runs, in the last one.
    UnlockableSystems System = UnlockableSystems::Tree;
    std::string SkillName;  // Empty asks only for the skills system.

    void Fields(auto& field) {
        using enum ConditionKind;
        field("kind", kind);
        if (kind == Cond_PrevAzrar) field("Azrar", Azrar);
        if (kind == Cond_PrevAzrar) field("Level", Level);
        if (kind == Cond_PlayerLevel) field("PlayerLevel", PlayerLevel);
        if (kind == Cond_MonstersLevel) field("MonstersLevel", MonstersLevel);
        if (kind == Cond_TotalCurrency) field("Currency", Currency);
        if (kind == Cond_TotalCurrency) field("Amount", Amount);
        if (kind == Cond_SystemUnlocked) field("System", System);
        if (kind == Cond_SkillUnlocked) field("SkillName", SkillName);
    }
};

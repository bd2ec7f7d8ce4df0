#pragma once

#include <string>
#include <string_view>

#include "engine/core/color.h"
#include "engine/scene/singleton.h"
#include "root/save/serializable_dictionary.h"

class EnemySelfer;

// Now and then marks a circle of the field, and gives every monster in it the same debuff.
class DebuffManager : public Singleton<DebuffManager> {
public:
    // The radius that an area effect shows at scale 1, in world units.
    static constexpr float SizeToGameUnitRatio = 130;
    // The shiny debuff's share of all weights.
    static constexpr float ShinyDebuffChance_BasePercentage = 1.1f;

    Color DamageTakenDebuffColor, GoldDroppedDebuffColor, CallsSkillDebuffColor, SpawnShinyDebuffColor;

    void Fields(auto& field) {
        field("DamageTakenDebuffColor", DamageTakenDebuffColor);
        field("GoldDroppedDebuffColor", GoldDroppedDebuffColor);
        field("CallsSkillDebuffColor", CallsSkillDebuffColor);
        field("SpawnShinyDebuffColor", SpawnShinyDebuffColor);
    }

    float DebuffTimer = 0;  // seconds to the next check
    // The weights of this run's debuffs.
    SerializableDictionary<std::string, float> DebuffChances;
    bool isJustUnlockedDebuff = false;           // the next check cannot miss
    float UnluckyProtectionTotalForDebuffs = 0;  // percentage points added to the next check

    void AwakeMe();
    void Update() override;

    void StartRun();
    void EndRun() {}

    void ApplyRandomDebuffOnEnemy(EnemySelfer* enemy);
    void ApplyDebuffOnEnemy(EnemySelfer* enemy, std::string_view debuffName);
    void ApplyRandomDebuffOnRandomArea();

    // The centre of the circle that holds the most monsters; the origin when there are none.
    Vec2 GetDensePosition(float radius) const;
    Color GetDebuffColor(std::string_view debuffName) const;

private:
    void WeighAvailableDebuffs();
    void CheckForArea();
    Vec2 ChooseAreaCenter(const EnemySelfer& anchor, float radius) const;
};

#pragma once

#include <string_view>
#include <vector>

#include "engine/scene/singleton.h"
#include "root/helpers/bar_selfer.h"

struct SkillDetailInfo;

// The skill bar of a run: each unlocked skill casts itself whenever its cooldown runs out.
class SkillBarsManager : public Singleton<SkillBarsManager> {
public:
    Handle<Object> SkillBarsParent;  // child k is the slot of the skill whose OrderOfAppearance is k
    Handle<Object> Tray;             // the whole bar, hidden while the Skills system is locked

    void Fields(auto& field) {
        field("SkillBarsParent", SkillBarsParent);
        field("Tray", Tray);
    }

    void AwakeMe();
    void Update() override;

    void StartRun();
    void EndRun() {}

    void UpdateSkillUI(const SkillDetailInfo& skill);

    // On a random monster, and with luck on a second one.
    void CallSkill(std::string_view skillName);
    void CallARandomUnlockedSkill();
    // Every unlocked skill, side by side, on the monster nearest to the position.
    void CallAllSkills(int howmanyTimes, Vec2 triggerPosition);

private:
    struct Slot {
        const SkillDetailInfo* skill;
        BarSelfer cooldownBar;
        float timer = 0;  // seconds until the next cast
        float specialTimer = 0;
    };

    void AdvanceCooldown(Slot& slot);
    void AdvanceSpecialTimer(Slot& slot);

    std::vector<Slot> slots_;                      // in the order of the skill list
    std::vector<std::string_view> unlockedNames_;  // kept, so that a kill's random cast allocates nothing for them
};

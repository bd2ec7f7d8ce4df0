/*
 * Runs the cooldowns of the skill bar and turns each one that runs out into a cast. AwakeMe checks
 * the layout and builds one slot per skill, StartRun refills the timers, and Update then counts
 * down two timers for each unlocked skill: one for its normal projectile and one for its special.
 * Casts are handed to SkillsManager, which finds the routine and starts it. What is unlocked or
 * bought is read from the player data each time, so nothing here has to be told when it changes,
 * except the icons, which need UpdateSkillUI.
 */
#include "run/skills/skill_bars_manager.h"

#include "engine/core/random.h"
#include "engine/scene/registry.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "root/helpers/chance.h"
#include "root/save/player_data.h"
#include "rules/database_manager.h"
#include "run/monsters/enemies_manager.h"
#include "run/monsters/enemy_selfer.h"
#include "run/run_manager.h"
#include "run/skills/skill_places.h"
#include "run/skills/skills_manager.h"

REGISTER_COMPONENT(SkillBarsManager);

namespace {

constexpr float kIconSide = 65;
constexpr float kCooldownJitter = 0.4f;
// A special interval below this counts as switched off, so a value of 0 does not cast on every
// frame.
constexpr float kShortestSpecialInterval = 1;
constexpr float kCallAllReach = 400;

bool IsSystemUnlocked() {
    return Player().UnlockedSystems[UnlockableSystems::Skills];
}

bool IsUnlocked(const SkillDetailInfo& skill) {
    return Player().SkillIsUnlocked[skill.functionName];
}

// The last upgrade row stands for the special. SkillPlaces::Check has made sure that there are
// four rows, so the index is 3 and the subtraction cannot wrap around.
bool IsSpecialBought(const SkillDetailInfo& skill) {
    return Player().SkillUpgradesLevels[skill.functionName][skill.StatValueCostEquations.size() - 1] > 0;
}

// The jitter lets the skills drift apart.
float DrawCooldown() {
    const float cooldown = PlayerStats().SkillsCooldown.Value() + Random::Range(-kCooldownJitter, kCooldownJitter);
    // A short cooldown can be jittered to zero or below, which would cast on every frame. With
    // 0.3, a draw of -0.35 gives -0.05, and 0.4 is used instead.
    return cooldown > 0 ? cooldown : kCooldownJitter;
}

}  // namespace

void SkillBarsManager::AwakeMe() {
    if (!RegisterInstance()) return;
    // Must come before the loop, which relies on each skill having a child of its own.
    SkillPlaces::Check(*SkillBarsParent);
    for (const SkillDetailInfo* skill : DatabaseManager::SkillDetailList) {
        const Object& slot = SkillPlaces::PlaceOf(*skill, *SkillBarsParent);
        auto& fill = slot.At("CooldownBar").Require<Image>();
        auto& text = slot.At("CooldownText").Require<Label>();
        slots_.push_back({skill, BarSelfer(fill, text, BarTextFormat::Current, "0.0", "")});
        UpdateSkillUI(*skill);
    }
}

void SkillBarsManager::StartRun() {
    Tray->SetActive(IsSystemUnlocked());
    for (Slot& slot : slots_) {
        slot.timer = DrawCooldown();
        slot.specialTimer = PlayerStats().CallAllSpecialSkillsEveryXSeconds.Value();
        UpdateSkillUI(*slot.skill);
    }
}

void SkillBarsManager::UpdateSkillUI(const SkillDetailInfo& skill) {
    // While the system is locked the tray is hidden, so its slots may go stale; StartRun refreshes
    // them.
    if (!IsSystemUnlocked()) return;
    const Object& slot = SkillPlaces::PlaceOf(skill, *SkillBarsParent);
    const bool isUnlocked = IsUnlocked(skill);
    for (const char* part : {"Icon", "CooldownBar", "CooldownText"}) slot.At(part).SetActive(isUnlocked);
    for (const char* part : {"LockIcon", "LockBlackout"}) slot.At(part).SetActive(!isUnlocked);
    if (isUnlocked) SkillPlaces::ShowIcon(skill, slot.At("Icon"), kIconSide);
}

void SkillBarsManager::Update() {
    if (!IsRunStarted() || !IsSystemUnlocked()) return;
    for (Slot& slot : slots_) {
        // The timers of a locked skill stand still, so it starts from the time drawn at the start
        // of the run.
        if (!IsUnlocked(*slot.skill)) continue;
        AdvanceCooldown(slot);
        AdvanceSpecialTimer(slot);
    }
}

void SkillBarsManager::AdvanceCooldown(Slot& slot) {
    slot.timer -= Time::deltaTime;
    // The bar is measured against the cooldown without jitter, so just after a draw the timer can
    // exceed the maximum, such as 5.3 of 5. The lower end is clamped because the last step usually
    // passes zero.
    slot.cooldownBar.ManageBar(std::max(slot.timer, 0.0f), PlayerStats().SkillsCooldown.Value());
    if (slot.timer > 0) return;
    CallSkill(slot.skill->functionName);
    // The overshoot is dropped, not carried over, so a long frame gives one cast and not several.
    slot.timer = DrawCooldown();
}

void SkillBarsManager::AdvanceSpecialTimer(Slot& slot) {
    // The interval is read on each frame, but a changed one only sets the length of the next wait;
    // the time already running is kept.
    const float interval = PlayerStats().CallAllSpecialSkillsEveryXSeconds.Value();
    if (interval < kShortestSpecialInterval || !IsSpecialBought(*slot.skill)) return;
    slot.specialTimer -= Time::deltaTime;
    if (slot.specialTimer > 0) return;
    slot.specialTimer = interval;
    SkillsManager::instance->CallSkillOnRandomEnemy(slot.skill->SpecialProjectile);
}

void SkillBarsManager::CallSkill(std::string_view skillName) {
    const ProjectileInfo* projectile = DatabaseManager::SkillDetailDict[skillName]->Projectile;
    // One roll allows one extra cast at most. Each cast draws its own monster, so both may hit the
    // same one.
    const bool isCastAgain = FunctionsNeeded::IsHappened(PlayerStats().SkillsChanceForAnotherTrigger.Value());
    SkillsManager::instance->CallSkillOnRandomEnemy(projectile);
    if (isCastAgain) SkillsManager::instance->CallSkillOnRandomEnemy(projectile);
}

void SkillBarsManager::CallARandomUnlockedSkill() {
    unlockedNames_.clear();
    for (const Slot& slot : slots_) {
        if (IsUnlocked(*slot.skill)) unlockedNames_.push_back(slot.skill->functionName);
    }
    // With no skill unlocked there is nothing to draw from, and nothing is cast.
    if (!unlockedNames_.empty()) CallSkill(MyExtensions::GetOneRandom(unlockedNames_));
}

void SkillBarsManager::CallAllSkills(int howmanyTimes, Vec2 triggerPosition) {
    SkillsManager& skills = *SkillsManager::instance;
    for (const Slot& slot : slots_) {
        if (!IsUnlocked(*slot.skill)) continue;
        EnemySelfer* target = EnemiesManager::instance->GetNearestEnemy(triggerPosition, kCallAllReach, {}, true);
        const ProjectileInfo* projectile = slot.skill->Projectile;
        // Each skill gets a routine of its own, so the waits between its repeats do not hold up
        // the other skills. The target may be missing: CallSkill then searches around the position
        // again.
        skills.StartRoutine(skills.CallSkill_MultipleTimes(projectile, target, triggerPosition, howmanyTimes));
    }
}

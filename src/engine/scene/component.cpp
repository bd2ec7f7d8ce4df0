/*
 * Moves a component between active and inactive. SetEnabled ends in RefreshActivity, which, only
 * on a change, joins or leaves Phases and PointerTargets before calling OnEnable or OnDisable.
 * Routines and delayed calls go to Scheduler.
 */
#include "engine/scene/component.h"

#include "engine/scene/object.h"
#include "engine/scene/phases.h"
#include "engine/scene/pointer_targets.h"
#include "engine/scene/scheduler.h"

void Component::SetEnabled(bool isEnabled) {
    isEnabled_ = isEnabled;
    RefreshActivity();
    if (paintRole_ != PaintRole::None) owner_->RefreshShown();
}

void Component::SetDrawsNothing(bool drawsNothing) {
    if (std::exchange(drawsNothing_, drawsNothing) != drawsNothing) owner_->RefreshShown();
}

void Component::RefreshActivity() {
    // The flag is set before the call, so an Awake that calls SetEnabled is not run twice.
    // isActive is worked out afterwards and sees what Awake changed. A disabled component still
    // wakes.
    if (owner_->IsActive() && !std::exchange(isAwake_, true)) Awake();
    const bool isActive = isEnabled_ && owner_->IsActive();
    if (std::exchange(isActive_, isActive) == isActive) return;
    // The pointer's hooks are the last in the list.
    const bool hearsPointer = hooks_ >> static_cast<int>(Hook::OnPointerEnter) != 0;
    if (isActive) {
        Phases::Join(*this);
        if (hearsPointer) PointerTargets::Add(*owner_);
        OnEnable();
    } else {
        Phases::Leave(*this);
        if (hearsPointer) PointerTargets::Remove(*owner_);
        OnDisable();
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // Asks only about the owner, so a disabled component can start routines too.
    return owner_->IsActive() ? Scheduler::Start(*this, std::move(routine)) : RoutineHandle();
}

void Component::Invoke(float delay, std::function<void()> call) {
    Scheduler::CallLater(*this, delay, 0, std::move(call));
}

void Component::InvokeRepeating(float delay, float interval, std::function<void()> call) {
    Scheduler::CallLater(*this, delay, interval, std::move(call));
}

/*
 * Returns an effect to the pool by a timer: TakeInfo arms it and starts the first wait, and each
 * later activation restarts the wait with the stored duration.
 */
#include "run/services/ps_selfer.h"

#include "engine/scene/registry.h"
#include "run/services/object_pooler.h"

REGISTER_COMPONENT(PSSelfer);

void PSSelfer::TakeInfo(std::string_view MyNameOnObjectPooler, float duration) {
    isArmed_ = true;
    myName_ = MyNameOnObjectPooler;
    duration_ = duration;
    ScheduleReturn();
}

void PSSelfer::OnEnable() {
    if (isArmed_) ScheduleReturn();
}

void PSSelfer::ScheduleReturn() {
    CancelInvokes();
    Invoke(duration_, [this] { ObjectPooler::instance->ReturnObjectToPool(Owner(), myName_); });
}

/*
 * Flips on an accepted click, updating the checkmark before onUsed and onValueChanged so that
 * listeners find the new state.
 */
#include "engine/ui/toggle.h"

#include "engine/scene/registry.h"

REGISTER_COMPONENT(Toggle);

void Toggle::SetIsOnWithoutNotify(bool isOn) {
    isOn_ = isOn;
    if (checkmark) checkmark->SetActive(isOn);
}

void Toggle::OnPointerClick(const PointerEvent& event) {
    if (!Accepts(event)) return;
    SetIsOnWithoutNotify(!isOn_);
    onUsed();
    onValueChanged(isOn_);
}

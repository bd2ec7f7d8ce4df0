#pragma once

#include "engine/scene/action.h"
#include "engine/ui/selectable.h"

// A switch that flips on a click and shows its checkmark while it is on.
class Toggle : public Selectable {
public:
    Handle<Object> checkmark;
    Action onValueChanged;  // is given the new state

    void Fields(auto& field) {
        Selectable::Fields(field);
        field("isOn", isOn_);
        field("checkmark", checkmark);
        field("onValueChanged", onValueChanged);
    }

    bool IsOn() const { return isOn_; }
    void SetIsOnWithoutNotify(bool isOn);

    ControlCall DescribeCall() const override { return CallOf(onValueChanged); }
    void Awake() override { SetIsOnWithoutNotify(isOn_); }
    void OnPointerClick(const PointerEvent& event) override;

private:
    bool isOn_ = false;
};

#pragma once

#include "engine/scene/action.h"
#include "engine/ui/selectable.h"

// Calls its action on a left click or a tap. Code that has no handler to name subscribes to `onUsed`.
class Button : public Selectable {
public:
    Action onClick;

    void Fields(auto& field) {
        Selectable::Fields(field);
        field("onClick", onClick);
    }

    ControlCall DescribeCall() const override { return CallOf(onClick); }
    void OnPointerClick(const PointerEvent& event) override;
};

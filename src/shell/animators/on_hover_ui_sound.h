#pragma once

#include "engine/scene/component.h"

// Ticks when the pointer enters, unless the object's control is switched off.
class OnHoverUISound : public Component {
public:
    void OnPointerEnter(const PointerEvent&) override;
};

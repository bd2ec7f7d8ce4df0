#pragma once

#include "engine/core/signal.h"
#include "engine/render/canvas.h"
#include "engine/ui/control.h"

class Action;

enum class ControlState { Normal, Hovered, Pressed, Disabled };

// What the stock controls share: they can be switched off, and they know their state. The state is shown while
// drawing, so the sprites and colours of their images stay with the game.
class Selectable : public SubtreeTint, public Control {
public:
    bool interactable = true;

    // Raised when the player operates the control, ahead of its action.
    Signal<> onUsed;

    void Fields(auto& field) { field("interactable", interactable); }

    // `interactable`, unless a CanvasGroup above it forbids.
    bool IsInteractable() const;
    bool Accepts(const PointerEvent& event) const { return event.button == PointerButton::Left && IsInteractable(); }
    ControlState State() const;
    Color Tint() const override;

    void OnPointerEnter(const PointerEvent&) override { isHovered_ = true; }
    void OnPointerExit(const PointerEvent&) override { isHovered_ = false; }
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent&) override { isPressed_ = false; }

protected:
    ControlCall CallOf(const Action& action) const;

private:
    bool isHovered_ = false;
    bool isPressed_ = false;
};

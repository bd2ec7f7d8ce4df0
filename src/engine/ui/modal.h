#pragma once

#include "engine/scene/action.h"
#include "engine/scene/component.h"

// Makes its object a dialog while it is open. The pointer then reaches only what lies inside it, so that nothing that
// it covers takes a click; a click beside it dismisses it; and opening it dismisses every other open dialog, apart from
// those that it lies in. Its panel says when it opens and closes; `onDismiss` asks the panel to close.
class Modal : public Component {
public:
    Action onDismiss;

    void Fields(auto& field) { field("onDismiss", onDismiss); }

    bool IsOpen() const;
    void SetOpen(bool isOpen);
    void Dismiss() const { onDismiss(); }

    // The dialog opened last of those still open, which the pointer is kept in; null when there is none.
    static Modal* Top();
    static void DismissTop();
    static void DismissAll();

    // What the pointer meets outside the dialog, and on the dialog's own rectangle, comes here.
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerClick(const PointerEvent& event) override;
    // Taken, so that the wheel or a drag beside the dialog moves nothing behind it.
    void OnBeginDrag(const PointerEvent&) override {}
    void OnScroll(const PointerEvent&) override {}

    // A dialog that is put away is no longer open.
    void OnDisable() override { SetOpen(false); }

private:
    bool IsBeside(Vec2 position) const;

    bool isPressedBeside_ = false;
};

// Escape dismisses the dialog on top, and does nothing while none is open.
class EscapeDismissesDialogs : public Component {
public:
    void Update() override;
};

/*
 * Plays the hover sound on entry; an object without a Selectable ticks too, and one whose control
 * is not interactable stays silent.
 */
#include "shell/animators/on_hover_ui_sound.h"

#include "engine/scene/registry.h"
#include "engine/ui/selectable.h"
#include "run/services/fx_manager.h"

REGISTER_COMPONENT(OnHoverUISound);

void OnHoverUISound::OnPointerEnter(const PointerEvent&) {
    const Selectable* control = Owner().Get<Selectable>();
    if (control && !control->interactable) return;
    if (FXManager::instance) FXManager::instance->PlayGeneralSound(GeneralSounds::generic_ui_hover);
}

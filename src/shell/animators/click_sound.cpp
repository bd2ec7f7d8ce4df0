/*
 * Subscribes to the control's onUsed in Awake; the owner must have a Selectable, and a disabled
 * component stays silent.
 */
#include "shell/animators/click_sound.h"

#include "engine/scene/registry.h"
#include "engine/ui/selectable.h"
#include "run/services/fx_manager.h"

REGISTER_COMPONENT(ClickSound);

void ClickSound::Awake() {
    Owner().Require<Selectable>().onUsed.Subscribe(this, [this] {
        if (IsEnabled() && FXManager::instance) FXManager::instance->PlayUIClickSound();
    });
}

/*
 * Fixes the aspect once, on waking, in mobile builds only: 1920 / 1080 gives about 1.78.
 */
#include "shell/platform/mobile_developing_kit.h"

#include "engine/platform/screen.h"
#include "engine/scene/registry.h"
#include "root/build_settings.h"

REGISTER_COMPONENT(MobileDevelopingKit);

void MobileDevelopingKit::AwakeMe() {
    if (BuildSettings::current.isMobile) Screen::SetAspect(DesignWidth / DesignHeight);
}

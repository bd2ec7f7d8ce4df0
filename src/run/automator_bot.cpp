/*
 * Registers the component and, on waking, its shared instance.
 */
#include "run/automator_bot.h"

#include "engine/scene/registry.h"

REGISTER_COMPONENT(AutomatorBot);

void AutomatorBot::AwakeMe() {
    RegisterInstance();
}

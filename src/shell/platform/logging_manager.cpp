/*
 * Registers the run log component, whose two save hooks do nothing.
 */
#include "shell/platform/logging_manager.h"

#include "engine/scene/registry.h"

REGISTER_COMPONENT(LoggingManager);

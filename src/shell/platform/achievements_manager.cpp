/*
 * Registers the achievements component with the scene; its unlock call does nothing.
 */
#include "shell/platform/achievements_manager.h"

#include "engine/scene/registry.h"

REGISTER_COMPONENT(AchievementsManager);

/*
 * Keeps the one RuleHooks in scene state and hands out a mutable reference.
 */
#include "rules/hooks.h"

#include "engine/core/scene_state.h"

namespace {

SceneState<RuleHooks> hooks;

}  // namespace

RuleHooks& Hooks() {
    return *hooks;
}

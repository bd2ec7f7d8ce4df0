/*
 * Sets the skin and loops the idle animation; the owner must have a Skeleton.
 */
#include "shell/animators/idle_figure.h"

#include "engine/scene/registry.h"
#include "engine/skeleton/skeleton.h"

REGISTER_COMPONENT(IdleFigure);

void IdleFigure::Awake() {
    Skeleton& skeleton = Owner().Require<Skeleton>();
    skeleton.SetSkin(skin);
    skeleton.SetAnimation("idle", true);
}

#include "shell/platform/test_archer_aim.h"

#include "engine/scene/registry.h"
#include "engine/skeleton/skeleton.h"
#include "root/helpers/interface_helpers.h"

// Data files tell a component from a field by its capital.
using TestArcherAim = testArcherAim;
REGISTER_COMPONENT(TestArcherAim);

void testArcherAim::Start() {
    target_ = Owner().Require<Skeleton>().FindBone("target");
}

void testArcherAim::Update() {
    if (target_) target_->position = Owner().ToLocal(FunctionsNeeded::MouseWorldPosition());
}

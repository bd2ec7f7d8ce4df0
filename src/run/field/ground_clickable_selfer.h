#pragma once

#include "engine/scene/component.h"
#include "engine/tween/tween.h"

struct GroundClickableInfo;

// The pooled bounty: an icon that bobs over the ground until the pointer touches it.
class GroundClickableSelfer : public Component {
public:
    void TakeInfo(const GroundClickableInfo& info);
    void ClickedOnClickable();

    void OnPointerEnter(const PointerEvent&) override { ClickedOnClickable(); }
    void OnDisable() override { bobbing_.Kill(); }

private:
    void Show(const GroundClickableInfo& info);
    Routine CollectItself();

    Tween bobbing_;
};

#pragma once

#include "engine/core/named_enum.h"

NAMED_ENUM(Ease, Linear, InQuad, OutQuad, InOutQuad, OutCubic, InOutCubic, OutQuint, InOutSine, InBack, OutBack,
           OutElastic, SmoothStep);

inline constexpr float kDefaultOvershoot = 1.70158f;

// The eased share of the way at `t`, 0 to 1. The overshoot shapes the back eases.
float Eased(Ease ease, float t, float overshoot = kDefaultOvershoot);

#pragma once

#include "engine/tween/tween.h"

// Swells from the resting scale by the factor and back, for ever; `seconds` is one way.
Tween Breathe(Object& target, Vec2 restingScale, float factor, float seconds);

// Overshoots the resting scale by the factor, then settles on it.
Tween PopIn(Object& target, Vec2 restingScale, float factor, float growSeconds, float settleSeconds);

// A slightly different duration, so that neighbours drift out of step.
float Detuned(float seconds);

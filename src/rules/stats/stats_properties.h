#pragma once

#include "engine/core/named_enum.h"

// How a change applies to a stat. The first three can be undone; the others set a part outright.
NAMED_ENUM(StatsProperties, Flat, Additive, Multiplicative, SetFlat_And_ResetAddMulti, SetFlatOnly, SetAdditiveOnly,
           SetMultiplicativeOnly);

// How the values of a stat are shown.
NAMED_ENUM(ValueNumberTypes, Int, Float, Double, Bool);

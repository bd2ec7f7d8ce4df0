#pragma once

#include <string_view>

#include "engine/core/signal.h"

// Raised for every hit that lands, with its source and the share of the monster's full health that it took.
inline Signal<std::string_view, double> OnMonsterHit;

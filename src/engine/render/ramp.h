#pragma once

#include <vector>

#include "engine/core/math.h"

// The value at `t` (0 to 1) on a ramp of evenly spaced keys; `flat` when there are none. Inline, as particles and
// ribbons sample ramps for each of their parts in every frame.
template <class T>
inline T SampleRamp(const std::vector<T>& keys, float t, const T& flat) {
    if (keys.size() < 2) return keys.empty() ? flat : keys.front();
    const float place = Clamp01(t) * static_cast<float>(keys.size() - 1);
    const std::size_t key = std::min(static_cast<std::size_t>(place), keys.size() - 2);
    return Lerp(keys[key], keys[key + 1], place - static_cast<float>(key));
}

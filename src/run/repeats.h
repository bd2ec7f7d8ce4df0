#pragma once

#include <algorithm>

// How often to do something that a stat counts. No purchase comes near the limit, but a stat can hold any number,
// and the frame has to end.
inline int BoundedRepeats(int count) {
    constexpr int kMostRepeats = 200;
    return std::min(count, kMostRepeats);
}

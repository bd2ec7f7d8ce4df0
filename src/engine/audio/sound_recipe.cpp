/*
 * Works out how long a layer and a whole recipe last. Three notes 0.1 apart, each 0.2 long, end at
 * 0.4.
 */
#include "engine/audio/sound_recipe.h"

#include <algorithm>

namespace {

constexpr float kRoomTail = 0.3f;

}  // namespace

float SoundLayer::End() const {
    // Otherwise `size() - 1` would wrap around.
    if (notes.empty()) return 0;
    return start + step * static_cast<float>(notes.size() - 1) + length;
}

float SoundRecipe::Length() const {
    return loopLength > 0 ? loopLength : RingingTime();
}

float SoundRecipe::RingingTime() const {
    float end = 0;
    for (const SoundLayer& layer : layers) end = std::max(end, layer.End());
    return room > 0 ? end + kRoomTail : end;
}

/*
 * Keeps the reset steps and runs them in the order they were registered.
 */
#include "engine/core/scene_state.h"

#include <vector>

namespace {

std::vector<std::function<void()>>& Resets() {
    // Made on first use, so static initialisers of other source files can register in any order.
    static std::vector<std::function<void()>> resets;
    return resets;
}

}  // namespace

bool AtSceneEnd(std::function<void()> reset) {
    Resets().push_back(std::move(reset));
    return true;
}

void ResetSceneState() {
    for (std::size_t i = 0; i < Resets().size(); ++i) Resets()[i]();
}

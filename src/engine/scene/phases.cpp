#include "engine/scene/phases.h"

#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene_state.h"

namespace {

constexpr void (Component::*kCallbacks[kPhaseCount])() = {&Component::FixedUpdate, &Component::Update,
                                                          &Component::Animate, &Component::LateUpdate};

// A component that leaves is replaced by null, so that a walk under way is not disturbed.
SceneState<std::array<std::vector<Component*>, kPhaseCount>> members;
SceneState<std::vector<Handle<Component>>> unstarted;

}  // namespace

void Phases::Join(Component& component) {
    if (component.Overrides(Hook::Start) && !component.isStarted_) return unstarted->push_back(component);
    for (int phase = 0; phase < kPhaseCount; ++phase) {
        if (!component.Overrides(static_cast<Hook>(phase))) continue;
        component.phaseSlots_[phase] = static_cast<int>((*members)[phase].size());
        (*members)[phase].push_back(&component);
    }
}

void Phases::Leave(Component& component) {
    for (int phase = 0; phase < kPhaseCount; ++phase) {
        const int slot = std::exchange(component.phaseSlots_[phase], -1);
        if (slot >= 0) (*members)[phase][slot] = nullptr;
    }
}

void Phases::RunStarts() {
    for (std::size_t i = 0; i < unstarted->size(); ++i) {
        Component* component = (*unstarted)[i];
        if (!component || !component->IsActive() || std::exchange(component->isStarted_, true)) continue;
        Join(*component);
        Log::Guarded([component] { component->Start(); });
    }
    unstarted->clear();
}

void Phases::Run(Hook hook) {
    const int phase = static_cast<int>(hook);
    std::vector<Component*>& list = (*members)[phase];
    if (std::erase(list, nullptr) > 0) {
        for (std::size_t i = 0; i < list.size(); ++i) list[i]->phaseSlots_[phase] = static_cast<int>(i);
    }
    for (std::size_t i = 0, count = list.size(); i < count; ++i) {
        if (Component* component = list[i]) Log::Guarded([=] { std::invoke(kCallbacks[phase], component); });
    }
}

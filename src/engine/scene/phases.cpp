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

constexpr std::size_t kLookAhead = 4;  // members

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

// The walk closes up the gaps as it goes, so that each member is touched once: a member that moves forward is told its
// new slot as it is called. Members that join during the walk close up behind it without being called.
void Phases::Run(Hook hook) {
    const int phase = static_cast<int>(hook);
    std::vector<Component*>& list = (*members)[phase];
    std::size_t kept = 0;
    const auto keep = [&](std::size_t slot) {
        Component* component = list[slot];
        if (!component) return component;
        if (slot != kept) {
            list[kept] = component;
            component->phaseSlots_[phase] = static_cast<int>(kept);
        }
        ++kept;
        return component;
    };
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Members lie all over the heap, so the walk asks for the one a few places ahead while it calls this one.
        if (i + kLookAhead < count) __builtin_prefetch(list[i + kLookAhead]);
        if (Component* component = keep(i)) Log::Guarded([=] { std::invoke(kCallbacks[phase], component); });
    }
    for (std::size_t i = count; i < list.size(); ++i) keep(i);
    list.resize(kept);
}

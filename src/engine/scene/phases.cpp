#include "engine/scene/phases.h"

#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene_state.h"

namespace {

constexpr void (Component::*kCallbacks[kPhaseCount])() = {&Component::FixedUpdate, &Component::Update,
                                                          &Component::Animate, &Component::LateUpdate};

// A component that leaves is replaced by null, so that a walk under way is not disturbed. The nulls are only swept
// out once they are a good share of the list: sweeping renumbers every member behind the first gap, which would touch
// hundreds of components in every frame in which pooled objects come and go.
struct Phase {
    std::vector<Component*> list;
    std::size_t gaps = 0;
};
SceneState<std::array<Phase, kPhaseCount>> members;
SceneState<std::vector<Handle<Component>>> unstarted;

// A list is swept once a quarter of it is gaps.
constexpr std::size_t kMostGapsShare = 4;

}  // namespace

void Phases::Join(Component& component) {
    if (component.Overrides(Hook::Start) && !component.isStarted_) return unstarted->push_back(component);
    for (int phase = 0; phase < kPhaseCount; ++phase) {
        if (!component.Overrides(static_cast<Hook>(phase))) continue;
        std::vector<Component*>& list = (*members)[phase].list;
        component.phaseSlots_[phase] = static_cast<int>(list.size());
        list.push_back(&component);
    }
}

void Phases::Leave(Component& component) {
    for (int phase = 0; phase < kPhaseCount; ++phase) {
        const int slot = std::exchange(component.phaseSlots_[phase], -1);
        if (slot < 0) continue;
        (*members)[phase].list[slot] = nullptr;
        ++(*members)[phase].gaps;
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
    Phase& own = (*members)[phase];
    std::vector<Component*>& list = own.list;
    if (own.gaps > 0 && own.gaps * kMostGapsShare >= list.size()) {
        std::erase(list, nullptr);
        for (std::size_t i = 0; i < list.size(); ++i) list[i]->phaseSlots_[phase] = static_cast<int>(i);
        own.gaps = 0;
    }
    for (std::size_t i = 0, count = list.size(); i < count; ++i) {
        if (Component* component = list[i]) Log::Guarded([=] { std::invoke(kCallbacks[phase], component); });
    }
}

#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <type_traits>

#include "engine/core/clock.h"
#include "engine/core/handle.h"
#include "engine/scene/pointer_event.h"
#include "engine/scene/routine.h"

class Collider;
class Object;

// The callbacks that are only made to components which override them. The first four are the frame's phases.
#define COMPONENT_HOOKS(HOOK) \
    HOOK(FixedUpdate)         \
    HOOK(Update)              \
    HOOK(Animate)             \
    HOOK(LateUpdate)          \
    HOOK(Start)               \
    HOOK(OnTriggerEnter)      \
    HOOK(OnPointerEnter)      \
    HOOK(OnPointerExit)       \
    HOOK(OnPointerDown)       \
    HOOK(OnPointerUp)         \
    HOOK(OnPointerClick)      \
    HOOK(OnBeginDrag)         \
    HOOK(OnDrag)              \
    HOOK(OnEndDrag)           \
    HOOK(OnScroll)

enum class Hook {
#define HOOK(name) name,
    COMPONENT_HOOKS(HOOK)
#undef HOOK
};
inline constexpr int kPhaseCount = 4;

// What a component is to the scene's painter, which looks only at the components that play a part in drawing.
enum class PaintRole : std::uint8_t { None, Drawable, Canvas, Group, Tint, Clip, Bounds };

// One behaviour of a scene object. Override the callbacks in the public section; list what data may set in
// `void Fields(auto& field)`, what controls may call in `static void Handlers(auto& handler)`, and put
// REGISTER_COMPONENT(Type) (engine/scene/registry.h) in the .cpp.
class Component : public Tracked {
public:
    Component() = default;

    Object& Owner() const { return *owner_; }
    PaintRole PaintingRole() const { return paintRole_; }
    // The next of the owner's components that play a part in drawing (Object::FirstPainted).
    Component* NextPainted() const { return nextPainted_; }
    // Known to add nothing when drawn, until something about it changes: the painter passes it by (Drawable).
    bool DrawsNothing() const { return drawsNothing_; }

    bool IsEnabled() const { return isEnabled_; }
    void SetEnabled(bool isEnabled);
    // Enabled, on an object that is active along with all its ancestors.
    bool IsActive() const { return isActive_; }

    bool Overrides(Hook hook) const { return hooks_ >> static_cast<int>(hook) & 1; }

    // Runs the routine up to its first wait. It ends when the owner is deactivated or destroyed, and does not start on
    // an inactive one.
    RoutineHandle StartRoutine(Routine routine);
    void StopAllRoutines() { ++routineEpoch_; }

    // Delayed calls outlive deactivation, not destruction.
    void Invoke(float delay, std::function<void()> call);
    void InvokeRepeating(float delay, float interval, std::function<void()> call);
    void CancelInvokes() { ++invokeEpoch_; }

    virtual void Awake() {}  // once, when the owner first becomes active; its fields are set by then
    virtual void OnEnable() {}
    virtual void Start() {}  // once, in the first frame it is active, before its first update
    virtual void OnDisable() {}
    virtual void OnDestroy() {}  // only after an Awake

    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void Animate() {}  // after routines and tweens
    virtual void LateUpdate() {}

    virtual void OnTriggerEnter(Collider&) {}

    // Enter and exit reach the object under the pointer and all its ancestors; the others go to the nearest of them
    // that overrides the callback.
    virtual void OnPointerEnter(const PointerEvent&) {}
    virtual void OnPointerExit(const PointerEvent&) {}
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnPointerClick(const PointerEvent&) {}
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}
    virtual void OnScroll(const PointerEvent&) {}

    template <class T>
    static constexpr std::uint32_t HooksOf() {
        std::uint32_t hooks = 0;
#define HOOK(name) hooks |= !std::is_same_v<decltype(&T::name), decltype(&Component::name)> << int(Hook::name);
        COMPONENT_HOOKS(HOOK)
#undef HOOK
        return hooks;
    }

protected:
    // For the bases of the components that draw or change how their subtree is drawn.
    explicit Component(PaintRole role) : paintRole_(role) {}
    // An object whose drawables all draw nothing, and which leads to nothing that does, leaves the painter's way.
    void SetDrawsNothing(bool drawsNothing);

private:
    friend class Object;
    friend class Phases;
    friend class RunningRoutine;
    friend class Scheduler;

    void RefreshActivity();

    Object* owner_ = nullptr;
    std::uint32_t hooks_ = 0;
    std::uint32_t routineEpoch_ = 0;
    std::uint32_t invokeEpoch_ = 0;
    std::array<int, kPhaseCount> phaseSlots_{-1, -1, -1, -1};
    bool isEnabled_ = true;
    bool isActive_ = false;
    bool isAwake_ = false;
    bool isStarted_ = false;
    PaintRole paintRole_ = PaintRole::None;
    bool drawsNothing_ = false;
    Component* nextPainted_ = nullptr;
};

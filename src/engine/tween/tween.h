#pragma once

#include <functional>

#include "engine/core/color.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/tween/ease.h"

class Object;
class TweenState;

enum class LoopType { Restart, Yoyo };
inline constexpr int kLoopForever = -1;

// A running animation of one value, or a sequence of them. It begins in the frame's tween phase, reads its start value
// then, eases out-quad unless told otherwise, runs on while its target is inactive and dies with it.
// This is a handle: copy it freely; every call is harmless once the animation has ended.
class Tween {
public:
    Tween() = default;

    static Tween Move(Object& target, Vec2 to, float seconds);
    static Tween MoveY(Object& target, float to, float seconds);
    static Tween LocalMove(Object& target, Vec2 to, float seconds);
    static Tween LocalMoveX(Object& target, float to, float seconds);
    static Tween LocalMoveY(Object& target, float to, float seconds);
    static Tween Scale(Object& target, Vec2 to, float seconds);
    static Tween Scale(Object& target, float to, float seconds) { return Scale(target, {to, to}, seconds); }
    static Tween Rotate(Object& target, float toDegrees, float seconds);

    // Swings out by `punch` and settles where it began: `vibrato` swings a second, the backward ones scaled by
    // `elasticity`.
    static Tween PunchScale(Object& target, Vec2 punch, float seconds, int vibrato = 10, float elasticity = 1);
    static Tween PunchRotation(Object& target, float degrees, float seconds, int vibrato = 10, float elasticity = 1);
    // Jolts about the local position, fading out; each jolt turns back, give or take `randomness` degrees.
    static Tween ShakePosition(Object& target, float seconds, float strength, int vibrato = 10, float randomness = 90);

    // Any float, Vec2 or Color that lives as long as the target: Tween::To(*group, group->alpha, 0.0f, 0.25f).
    template <class T>
    static Tween To(const Tracked& target, T& value, std::type_identity_t<T> to, float seconds) {
        return Between<T>(
            target, [&value] { return value; }, [&value](T now) { value = now; }, to, seconds);
    }

    // For anything with a `color`.
    static Tween Tint(auto& target, Color to, float seconds) { return To(target, target.color, to, seconds); }
    static Tween Fade(auto& target, float alpha, float seconds) { return To(target, target.color.a, alpha, seconds); }

    template <class T>
    static Tween Between(const Tracked& target, auto get, auto set, T to, float seconds) {
        return Custom(target, seconds,
                      [=]() -> Apply { return [from = T(get()), set, to](float t) { set(Lerp(from, to, t)); }; });
    }

    // `begin` runs once, when the tween begins, and gives the function that shows each eased share of the way.
    using Apply = std::function<void(float)>;
    static Tween Custom(const Tracked& target, float seconds, std::function<Apply()> begin);

    // An empty timeline, linear unless told otherwise. It takes over the tweens that it is given.
    static Tween Sequence(const Tracked& target);
    Tween Append(Tween tween) const;  // after everything so far
    Tween Join(Tween tween) const;    // together with the last one appended
    Tween AppendInterval(float seconds) const;
    Tween AppendCallback(std::function<void()> callback) const;

    Tween SetEase(Ease ease, float overshoot = kDefaultOvershoot) const;
    Tween SetDelay(float seconds) const;
    Tween SetLoops(int loops, LoopType type = LoopType::Restart) const;
    Tween SetId(const void* id) const;
    Tween OnComplete(std::function<void()> callback) const;

    bool IsActive() const;
    void Pause() const;
    void Play() const;
    // Completing jumps to the end and runs the callbacks still due; an endless loop just stops.
    void Kill(bool complete = false) const;

    // A sequence counts as its own target's, whatever its tweens move.
    static void KillAllOf(const Tracked& target, bool complete = false);
    static void KillAllWithId(const void* id, bool complete = false);

    // The frame's tween phase.
    static void AdvanceAll(float seconds);
    static int Count();

private:
    explicit Tween(TweenState& state);

    Handle<TweenState> state_;
};

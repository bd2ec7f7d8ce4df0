// The tweens that move, scale and turn scene objects.
#include <vector>

#include "engine/core/random.h"
#include "engine/scene/object.h"
#include "engine/tween/tween.h"

namespace {

// The closures hold the target by reference. TweenState stops calling its functions once its
// handle to the target is empty, so they must not be kept or called elsewhere.
template <class T>
Tween PropertyTo(Object& target, T (Object::*get)() const, void (Object::*set)(T), T to, float seconds) {
    return Tween::Between<T>(
        target, [&target, get] { return (target.*get)(); }, [&target, set](T value) { (target.*set)(value); }, to,
        seconds);
}

// Leaves the other axis to whoever else moves it.
Tween AxisTo(Object& target, Vec2 (Object::*get)() const, void (Object::*set)(Vec2), int axis, float to,
             float seconds) {
    // Reads the whole vector anew at each step and replaces one component; a position remembered
    // from the start would undo what others do to the other axis.
    const auto setAxis = [&target, get, set, axis](float value) {
        Vec2 position = (target.*get)();
        position[axis] = value;
        (target.*set)(position);
    };
    return Tween::Between<float>(
        target, [&target, get, axis] { return (target.*get)()[axis]; }, setAxis, to, seconds);
}

// Runs through offsets from the start value, which begin and end at zero; the swings slow down as they fade.
template <class T>
Tween Swing(Object& target, T (Object::*get)() const, void (Object::*set)(T), std::vector<T> offsets, float seconds) {
    // Runs when the tween first shows, after any delay, so `rest` is the value at that moment and
    // not at creation. It includes whatever another swing has added by then.
    const auto begin = [&target, get, set, offsets = std::move(offsets)]() -> Tween::Apply {
        return [&target, set, offsets, rest = (target.*get)()](float t) {
            // The root makes early swings quick and late ones slow: with five offsets, half of the
            // four stretches are over after a quarter of the time.
            const float at = std::sqrt(Clamp01(t)) * static_cast<float>(offsets.size() - 1);
            // At the very end `at` equals the last index, so the stretch is capped to keep `swing
            // + 1` inside. This needs at least two offsets; FadingSwings gives three or more.
            const std::size_t swing = std::min(static_cast<std::size_t>(at), offsets.size() - 2);
            const float share = Eased(Ease::OutQuad, at - static_cast<float>(swing));
            (target.*set)(rest + Lerp(offsets[swing], offsets[swing + 1], share));
        };
    };
    // Time is already bent by the root above, and the default OutQuad would bend it a second time.
    return Tween::Custom(target, seconds, begin).SetEase(Ease::Linear);
}

// `peak(i)` is the i-th swing before it fades.
template <class T>
std::vector<T> FadingSwings(float seconds, int vibrato, auto peak) {
    // At least 2, so that one peak stands between the zeros at both ends. For half a second at
    // vibrato 10 the count is 5, and the six offsets are 0, then the peaks times 1, 0.8, 0.6 and
    // 0.4, then 0.
    const int count = std::max(ToInt(static_cast<float>(vibrato) * seconds), 2);
    std::vector<T> offsets(count + 1, T(0));
    for (int i = 0; i < count - 1; ++i)
        offsets[i + 1] = peak(i) * (1 - static_cast<float>(i) / static_cast<float>(count));
    return offsets;
}

// Even swings go the way of the punch, odd ones the opposite way by the elasticity. A punch of 10
// with elasticity 1 and five stretches peaks at 10, -8, 6 and -4; with elasticity 0 the odd swings
// only return to rest.
template <class T>
std::vector<T> PunchSwings(T punch, float seconds, int vibrato, float elasticity) {
    return FadingSwings<T>(seconds, vibrato, [=](int i) { return i % 2 == 0 ? punch : punch * -elasticity; });
}

}  // namespace

Tween Tween::Move(Object& target, Vec2 to, float seconds) {
    return PropertyTo(target, &Object::Position, &Object::SetPosition, to, seconds);
}

Tween Tween::MoveY(Object& target, float to, float seconds) {
    return AxisTo(target, &Object::Position, &Object::SetPosition, 1, to, seconds);
}

Tween Tween::LocalMove(Object& target, Vec2 to, float seconds) {
    return PropertyTo(target, &Object::LocalPosition, &Object::SetLocalPosition, to, seconds);
}

Tween Tween::LocalMoveX(Object& target, float to, float seconds) {
    return AxisTo(target, &Object::LocalPosition, &Object::SetLocalPosition, 0, to, seconds);
}

Tween Tween::LocalMoveY(Object& target, float to, float seconds) {
    return AxisTo(target, &Object::LocalPosition, &Object::SetLocalPosition, 1, to, seconds);
}

Tween Tween::Scale(Object& target, Vec2 to, float seconds) {
    return PropertyTo<Vec2>(target, &Object::Scale, &Object::SetScale, to, seconds);
}

Tween Tween::Rotate(Object& target, float toDegrees, float seconds) {
    return PropertyTo(target, &Object::Angle, &Object::SetAngle, toDegrees, seconds);
}

Tween Tween::PunchScale(Object& target, Vec2 punch, float seconds, int vibrato, float elasticity) {
    return Swing<Vec2>(target, &Object::Scale, &Object::SetScale, PunchSwings(punch, seconds, vibrato, elasticity),
                       seconds);
}

Tween Tween::PunchRotation(Object& target, float degrees, float seconds, int vibrato, float elasticity) {
    return Swing(target, &Object::Angle, &Object::SetAngle, PunchSwings(degrees, seconds, vibrato, elasticity),
                 seconds);
}

Tween Tween::ShakePosition(Object& target, float seconds, float strength, int vibrato, float randomness) {
    // A random first direction, which the jolts then turn further one after another.
    float degrees = Random::Looks().Range(0.0f, 360.0f);
    const auto jolt = [&](int) {
        // About half a turn each time, so jolts roughly oppose each other. A randomness of 90
        // turns by 90 to 270 degrees; 0 keeps the shake on one line.
        degrees += 180 + Random::Looks().Range(-randomness, randomness);
        return UnitVector(degrees * kDegToRad) * strength;
    };
    // All jolts are drawn here, before the tween runs, so the reference to `degrees` is not used
    // later and each loop repeats the same shake.
    return Swing(target, &Object::LocalPosition, &Object::SetLocalPosition, FadingSwings<Vec2>(seconds, vibrato, jolt),
                 seconds);
}

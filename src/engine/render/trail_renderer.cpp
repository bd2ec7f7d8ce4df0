#include "engine/render/trail_renderer.h"

#include "engine/render/draw_list.h"
#include "engine/scene/registry.h"

REGISTER_COMPONENT(TrailRenderer);

namespace {

constexpr float kMarkSpacing = 12;

}  // namespace

void TrailRenderer::LateUpdate() {
    // One mark that is too old stays, so that the tail can slide towards the next.
    while (marks_.size() > 1 && marks_[1].time < Time::now - time) marks_.erase(marks_.begin());
    const Vec2 position = Owner().DrawTransform().origin;
    if (marks_.empty() || DistanceSquared(marks_.back().position, position) >= kMarkSpacing * kMarkSpacing) {
        marks_.push_back({position, Time::now});
    }
}

void TrailRenderer::Draw(DrawList& list) {
    static std::vector<StripPoint> strip;
    strip.assign(1, PointAt(Owner().DrawTransform().origin, 0));
    float lastAge = 0;
    for (auto mark = marks_.rbegin(); mark != marks_.rend() && lastAge < time; ++mark) {
        const auto age = static_cast<float>(Time::now - mark->time);
        const Vec2 last = strip.back().position;
        const Vec2 position =
            age > time ? Lerp(last, mark->position, (time - lastAge) / (age - lastAge)) : mark->position;
        if (DistanceSquared(last, position) > 1) strip.push_back(PointAt(position, age / time));
        lastAge = age;
    }
    list.AddStrip(sprite, strip, blend);
}

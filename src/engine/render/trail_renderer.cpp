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
    // The head, then a point for each mark from the newest, and last where the way was `time` seconds ago.
    static std::vector<StripPoint> strip;
    strip.resize(marks_.size() + 1);
    strip[0] = PointAt(Owner().DrawTransform().origin, 0);
    std::size_t count = 1;
    const double now = Time::now;
    const float shown = time;
    float lastAge = 0;
    for (auto mark = marks_.rbegin(); mark != marks_.rend() && lastAge < shown; ++mark) {
        const auto age = static_cast<float>(now - mark->time);
        const Vec2 last = strip[count - 1].position;
        const Vec2 position =
            age > shown ? Lerp(last, mark->position, (shown - lastAge) / (age - lastAge)) : mark->position;
        if (DistanceSquared(last, position) > 1) strip[count++] = PointAt(position, age / shown);
        lastAge = age;
    }
    list.AddStrip(sprite, std::span(strip).first(count), blend);
}

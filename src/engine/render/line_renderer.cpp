/*
 * Draws a line through points as a textured strip, built anew at each draw. The path depends on
 * the points, the transform, the age and a seed taken on enabling, so no shape is stored between
 * frames. Age also drives the fade.
 */
#include "engine/render/line_renderer.h"

#include <limits>

#include "engine/core/random.h"
#include "engine/render/draw_list.h"
#include "engine/scene/registry.h"

REGISTER_COMPONENT(LineRenderer);

namespace {

constexpr int kMostPiecesBetweenPoints = 64;

}  // namespace

void LineRenderer::OnEnable() {
    shownAt_ = Time::now;
    seed_ = Random::Looks().Range(0, std::numeric_limits<int>::max());
}

void LineRenderer::Draw(DrawList& list) {
    const auto age = static_cast<float>(Time::now - shownAt_);
    const float faded = fadeTime > 0 ? Clamp01(age / fadeTime) : 0;
    // Two points at least keep the division by `path.size() - 1` below from being by zero.
    if (points.size() < 2 || faded == 1) return;

    const std::vector<Vec2> path = Path(age);
    std::vector<StripPoint> strip;
    strip.reserve(path.size());
    for (const Vec2& position : path) {
        strip.push_back(PointAt(position, static_cast<float>(strip.size()) / (path.size() - 1)));
        // Fades slowly at first: halfway through, 0.75 of the alpha is left.
        strip.back().color.a *= 1 - faded * faded;
    }
    list.AddStrip(sprite, strip, blend);
}

// The points in the world, with more between them where the line crackles or changes along its length.
std::vector<Vec2> LineRenderer::Path(float age) const {
    const Affine toWorld = isLocal ? Owner().DrawTransform() : Affine{};
    const bool isPlain = jitter == 0 && widthAlong.size() <= 2 && colorAlong.size() <= 2;
    // Frames within one step of `jitterRate` share a seed, so the kinks hold still between
    // changes.
    RandomGenerator random(seed_ + ToInt(age * jitterRate));
    std::vector<Vec2> path{toWorld.Point(points.front())};
    for (std::size_t i = 1; i < points.size(); ++i) {
        const Vec2 from = path.back(), to = toWorld.Point(points[i]);
        const Vec2 side = Normalized({from.y - to.y, to.x - from.x});
        // A length of 360 at step 36 gives 10 pieces, so 9 kinks.
        const int pieces = std::clamp(ToInt(Distance(from, to) / jitterStep), 2, kMostPiecesBetweenPoints);
        for (int piece = 1; !isPlain && piece < pieces; ++piece) {
            path.push_back(Lerp(from, to, static_cast<float>(piece) / pieces) + side * random.Range(-jitter, jitter));
        }
        path.push_back(to);
    }
    return path;
}

#include "engine/physics/circle_grid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace {

struct Layout {
    const char* name;
    std::vector<Circle> circles;
};

// What a scan of every circle meets, in its order: what the grid must give after the same test.
std::vector<std::uint32_t> Scanned(const std::vector<Circle>& circles, Vec2 center, float radius) {
    std::vector<std::uint32_t> touched;
    for (std::uint32_t i = 0; i < circles.size(); ++i) {
        if (circles[i].Touches(center, radius)) touched.push_back(i);
    }
    return touched;
}

std::vector<std::uint32_t> Gridded(const CircleGrid& grid, const std::vector<Circle>& circles, Vec2 center,
                                   float radius) {
    std::vector<std::uint32_t> near, touched;
    grid.Near(center, radius, near);
    EXPECT_TRUE(std::ranges::is_sorted(near) && std::ranges::adjacent_find(near) == near.end());
    for (const std::uint32_t i : near) {
        if (circles[i].Touches(center, radius)) touched.push_back(i);
    }
    return touched;
}

std::vector<Circle> Scattered(int count, float spread, float largestRadius, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> place(-spread, spread), size(0, largestRadius);
    std::vector<Circle> circles;
    for (int i = 0; i < count; ++i) circles.push_back({{place(random), place(random)}, size(random)});
    return circles;
}

// Circles that touch exactly, at the edge of a cell and far from the origin, where rounding decides.
std::vector<Circle> Grazing() {
    std::vector<Circle> circles;
    for (int i = 0; i < 40; ++i) {
        const float x = 64.0f * static_cast<float>(i) - 1280;
        circles.push_back({{x, 0}, 32});
        circles.push_back({{x + 0.5f, 64.0f + 1e-3f * static_cast<float>(i)}, 32});
        circles.push_back({{1e6f + x, 1e6f}, 32});
    }
    return circles;
}

TEST(CircleGrid, MeetsWhatAScanMeetsInTheSameOrder) {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN(), kInf = std::numeric_limits<float>::infinity();
    const Layout layouts[] = {
        {"none", {}},
        {"one", {{{0, 0}, 10}}},
        {"a field of monsters", Scattered(150, 960, 60, 1)},
        {"a crowd on one spot", Scattered(100, 5, 40, 2)},
        {"small and far apart", Scattered(100, 5e4f, 3, 3)},
        {"one huge among small ones",
         [] {
             std::vector<Circle> circles = Scattered(80, 900, 20, 4);
             circles.insert(circles.begin() + 40, {{300, -200}, 2000});
             return circles;
         }()},
        {"grazing", Grazing()},
        {"negative radii",
         [] {
             std::vector<Circle> circles = Scattered(60, 500, 30, 5);
             for (std::size_t i = 0; i < circles.size(); i += 3) circles[i].radius = -circles[i].radius;
             return circles;
         }()},
        {"not numbers and far off",
         [=] {
             std::vector<Circle> circles = Scattered(60, 500, 30, 6);
             circles[3].center.x = kNaN;
             circles[10].radius = kInf;
             circles[20].center = {kInf, 0};
             circles[30].center = {-3e30f, 2e30f};
             circles[40].radius = 1e20f;
             return circles;
         }()},
    };

    for (const Layout& layout : layouts) {
        SCOPED_TRACE(layout.name);
        CircleGrid grid;
        grid.Build(layout.circles);
        std::vector<std::pair<Vec2, float>> queries = {
            {{0, 0}, 0},        {{0, 0}, 50},    {{-1280, 32}, 0}, {{2000, 2000}, 100}, {{0, 0}, 1e5f},
            {{1e6f, 1e6f}, 10}, {{kNaN, 0}, 10}, {{0, 0}, kInf},   {{-40, 40}, -30},
        };
        for (const Circle& circle : layout.circles) queries.push_back({circle.center, 26});
        for (const Circle& circle : Scattered(200, 1100, 100, 7)) queries.push_back({circle.center, circle.radius});
        for (const auto& [center, radius] : queries) {
            ASSERT_EQ(Gridded(grid, layout.circles, center, radius), Scanned(layout.circles, center, radius))
                << "a circle of " << radius << " at " << center.x << ", " << center.y;
        }
    }
}

}  // namespace

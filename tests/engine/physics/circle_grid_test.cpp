/*
 * Checks the grid against a plain scan of every circle, for overlap queries and for rays. The grid
 * only proposes candidates by index; the tests put them through the same exact test as the scan
 * and demand the same indices in the same order, so a surplus candidate is harmless but a lost one
 * fails. Each layout is tried twice: as built, and with every third circle moved and unfiled while
 * the grid keeps its old build. Layouts, BuiltAndMoved and GridOf have to agree on that pairing
 * and on the step of three.
 */
#include "engine/physics/circle_grid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>

namespace {

struct Layout {
    std::string name;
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

// Near may offer circles that do not touch, so each candidate is tested again here. The candidates
// themselves have to be strictly ascending: a duplicate or a swapped pair fails even if the
// filtered result would be right.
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
    // The fixed seed makes a run repeatable, and different seeds keep the layouts from sharing
    // positions. Braced initialisers are evaluated from left to right, so x is always drawn before
    // y.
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
        // The row above misses by a hair: for i = 0 the centres are sqrt(0.5^2 + 64^2) = 64.002
        // apart against radii that sum to 64, and the gap widens with i.
        circles.push_back({{x + 0.5f, 64.0f + 1e-3f * static_cast<float>(i)}, 32});
        // Near 1e6 neighbouring floats are 0.0625 apart, so a cell computed from such a position
        // has little precision to spare.
        circles.push_back({{1e6f + x, 1e6f}, 32});
    }
    return circles;
}

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN(), kInf = std::numeric_limits<float>::infinity();

std::vector<Layout> Layouts() {
    return {
        {"none", {}},
        {"one", {{{0, 0}, 10}}},
        {"a field of monsters", Scattered(150, 960, 60, 1)},
        {"a crowd on one spot", Scattered(100, 5, 40, 2)},
        {"small and far apart", Scattered(100, 5e4f, 3, 3)},
        {"one huge among small ones",
         [] {
             std::vector<Circle> circles = Scattered(80, 900, 20, 4);
             // Inserted in the middle, so that it has to come out between its small neighbours and
             // not merely first or last.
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
        {"a lattice on the cells' edges",
         [] {
             std::vector<Circle> circles;
             for (int x = 0; x <= 1280; x += 128) {
                 // With y = 64 the radius is 64 and the circle reaches exactly to the rows at 0
                 // and 128, whose circles are mere points.
                 for (int y = 0; y <= 640; y += 64) circles.push_back({{float(x), float(y)}, y % 128 == 0 ? 0 : 64.0f});
             }
             return circles;
         }()},
        {"not numbers and far off",
         [] {
             std::vector<Circle> circles = Scattered(60, 500, 30, 6);
             // Five circles are spoilt in different ways and the other 55 stay ordinary, so the
             // test also shows that the odd ones do not cost the grid the rest. The squares of
             // 3e30 and 1e20 overflow a float to infinity.
             circles[3].center.x = kNaN;
             circles[10].radius = kInf;
             circles[20].center = {kInf, 0};
             circles[30].center = {-3e30f, 2e30f};
             circles[40].radius = 1e20f;
             return circles;
         }()},
    };
}

// Each layout as built, and after every third circle has moved (some of them far off, or to no number) and has been
// unfiled, as a grid is kept between builds.
std::vector<Layout> BuiltAndMoved() {
    std::vector<Layout> layouts;
    for (Layout layout : Layouts()) {
        // Pushed before the changes below, so even positions hold a layout as built and the odd
        // position after each holds its moved twin. GridOf depends on this.
        layouts.push_back(layout);
        layout.name += ", moved";
        for (std::size_t i = 0; i < layout.circles.size(); i += 3) {
            // In each run of nine, circle 0 goes to (-700, 350) with radius 45, circle 3 gets no
            // valid centre and a radius of 1e20, and circle 6 gets no valid centre and radius 45.
            layout.circles[i].center = i % 9 == 0 ? Vec2{-700, 350} : Vec2{kNaN, 0};
            layout.circles[i].radius = i % 9 == 3 ? 1e20f : 45;
        }
        layouts.push_back(layout);
    }
    return layouts;
}

// The grid of the layout before it moved, with the moved circles unfiled.
CircleGrid GridOf(const std::vector<Layout>& layouts, std::size_t which) {
    CircleGrid grid;
    const bool isMoved = which % 2 == 1;
    // isMoved counts as 1 in the subtraction: which = 5 builds from layout 4, which = 4 from
    // itself. The grid never sees the new positions, yet it must still offer an unfiled circle
    // wherever that now lies.
    grid.Build(layouts[which - isMoved].circles);
    for (std::uint32_t i = 0; isMoved && i < layouts[which].circles.size(); i += 3) grid.Unfile(i);
    return grid;
}

TEST(CircleGrid, MeetsWhatAScanMeetsInTheSameOrder) {
    const std::vector<Layout> layouts = BuiltAndMoved();
    for (std::size_t which = 0; which < layouts.size(); ++which) {
        const Layout& layout = layouts[which];
        SCOPED_TRACE(layout.name);
        const CircleGrid grid = GridOf(layouts, which);
        std::vector<std::pair<Vec2, float>> queries = {
            {{0, 0}, 0},        {{0, 0}, 50},    {{-1280, 32}, 0}, {{2000, 2000}, 100}, {{0, 0}, 1e5f},
            {{1e6f, 1e6f}, 10}, {{kNaN, 0}, 10}, {{0, 0}, kInf},   {{-40, 40}, -30},
        };
        // Asking at each circle's own centre makes sure that the moved ones are looked for where
        // they went.
        for (const Circle& circle : layout.circles) queries.push_back({circle.center, 26});
        for (const Circle& circle : Scattered(200, 1100, 100, 7)) queries.push_back({circle.center, circle.radius});
        for (const auto& [center, radius] : queries) {
            ASSERT_EQ(Gridded(grid, layout.circles, center, radius), Scanned(layout.circles, center, radius))
                << "a circle of " << radius << " at " << center.x << ", " << center.y;
        }
    }
}

// The circles a ray meets within its length, in the list's order, among those offered.
std::vector<std::uint32_t> Met(const std::vector<Circle>& circles, const std::vector<std::uint32_t>& offered,
                               Vec2 origin, Vec2 direction, float length) {
    std::vector<std::uint32_t> met;
    for (const std::uint32_t i : offered) {
        const std::optional<float> distance = circles[i].RayDistance(origin, direction);
        // A length that is not a number compares false, so such a ray meets nothing.
        if (distance && *distance <= length) met.push_back(i);
    }
    return met;
}

// Of the circles a ray meets, the nearest, and of equally near ones the first in the list.
std::uint32_t Nearest(const std::vector<Circle>& circles, const std::vector<std::uint32_t>& offered, Vec2 origin,
                      Vec2 direction, float length) {
    const std::vector<std::uint32_t> met = Met(circles, offered, origin, direction, length);
    // At least one circle has to be met, since the result of min_element is read without a check.
    // Comparing the index after the distance settles ties in favour of the earlier circle.
    return *std::ranges::min_element(met, [&](std::uint32_t a, std::uint32_t b) {
        return std::pair(*circles[a].RayDistance(origin, direction), a) <
               std::pair(*circles[b].RayDistance(origin, direction), b);
    });
}

// Every circle offered along the ray, ascending, when no row stops the walk.
std::vector<std::uint32_t> OfferedAlong(const CircleGrid& grid, Vec2 from, Vec2 to) {
    std::vector<std::uint32_t> offered;
    grid.AlongInOrder(from, to, [&offered](std::span<const std::uint32_t> row, float) {
        offered.insert(offered.end(), row.begin(), row.end());
        return true;
    });
    // Rows arrive in the order of the walk, not of the indices. Duplicates are left in for the
    // test to catch.
    std::ranges::sort(offered);
    return offered;
}

// The same found row by row, stopping once no circle still to come can be nearer.
std::optional<std::uint32_t> FirstMet(const CircleGrid& grid, const std::vector<Circle>& circles, Vec2 origin,
                                      Vec2 direction, float length) {
    std::vector<std::uint32_t> offered;
    std::optional<std::uint32_t> first;
    float nearest = 0;
    grid.AlongInOrder(origin, origin + direction * length, [&](std::span<const std::uint32_t> row, float share) {
        offered.insert(offered.end(), row.begin(), row.end());
        if (!Met(circles, offered, origin, direction, length).empty()) {
            first = Nearest(circles, offered, origin, direction, length);
            nearest = *circles[*first].RayDistance(origin, direction);
        }
        // Share is how far along the ray the circles still to come begin. With length 1000 and
        // share 0.25, a hit at 240 ends the walk, but one at 250 does not: an equally near circle
        // with a lower index may follow. Written as a negation, the test also walks on when the
        // product is not a number.
        return !first || !(nearest < share * length);
    });
    return first;
}

TEST(CircleGrid, OffersARayWhatAScanWouldMeetInTheSameOrder) {
    struct Ray {
        Vec2 origin, heading;
        float length;
    };
    const std::vector<Layout> layouts = BuiltAndMoved();
    for (std::size_t which = 0; which < layouts.size(); ++which) {
        const Layout& layout = layouts[which];
        SCOPED_TRACE(layout.name);
        const CircleGrid grid = GridOf(layouts, which);
        std::vector<Ray> rays = {
            {{-100, 64}, {1, 0}, 3000},   {{0, -100}, {0, 1}, 3000},
            {{-100, -100}, {1, 1}, 3000}, {{1280, 0}, {-1, 0}, 1280},
            {{64, 1000}, {0, -1}, 936},   {{0, 0}, {1, 0}, 0},
            {{50, 50}, {0, 1}, 0},        {{-5e5f, 3}, {1, 0}, 1e6f},
            {{0, 0}, {3, -1}, 1e20f},     {{0, 0}, {1, 2}, kInf},
            {{0, 0}, {1, 0}, kNaN},       {{0, 0}, {1, 0}, -10},
            {{kNaN, 0}, {1, 0}, 3000},    {{1e6f, 1e6f - 32}, {1, 0}, 3000},
            {{0, 0}, {1, 1e-30f}, 3000},
        };
        // These rays start inside a circle; (-0.6, 0.8) already has length 1.
        for (const Circle& circle : layout.circles) rays.push_back({circle.center, {-0.6f, 0.8f}, 3000});
        std::mt19937 random(8);
        std::uniform_real_distribution<float> place(-1500, 1500), turn(0, 6.2832f), reach(0, 3000);
        for (int i = 0; i < 300; ++i) {
            const float angle = turn(random);
            rays.push_back({{place(random), place(random)}, {std::cos(angle), std::sin(angle)}, reach(random)});
        }

        // Offering every index turns Met and Nearest into the full scan that the grid is compared
        // with.
        std::vector<std::uint32_t> every(layout.circles.size()), offered;
        for (std::uint32_t i = 0; i < every.size(); ++i) every[i] = i;
        for (const Ray& ray : rays) {
            const Vec2 direction = Normalized(ray.heading);
            offered = OfferedAlong(grid, ray.origin, ray.origin + direction * ray.length);
            ASSERT_TRUE(std::ranges::is_sorted(offered) && std::ranges::adjacent_find(offered) == offered.end());
            ASSERT_EQ(Met(layout.circles, offered, ray.origin, direction, ray.length),
                      Met(layout.circles, every, ray.origin, direction, ray.length))
                << "a ray of " << ray.length << " from " << ray.origin.x << ", " << ray.origin.y << " towards "
                << direction.x << ", " << direction.y;
            ASSERT_EQ(FirstMet(grid, layout.circles, ray.origin, direction, ray.length),
                      Met(layout.circles, every, ray.origin, direction, ray.length).empty()
                          ? std::nullopt
                          : std::optional(Nearest(layout.circles, every, ray.origin, direction, ray.length)))
                << "a ray of " << ray.length << " from " << ray.origin.x << ", " << ray.origin.y << " towards "
                << direction.x << ", " << direction.y;
        }
    }
}

}  // namespace

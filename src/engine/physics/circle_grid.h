#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/math.h"

class Collider;

// A collider's circle in the world, as the queries test it.
struct Circle {
    Vec2 center;
    float radius;
    Collider* collider = nullptr;

    bool Touches(Vec2 otherCenter, float otherRadius) const {
        const float reach = radius + otherRadius;
        return DistanceSquared(center, otherCenter) <= reach * reach;
    }

    // How far along a ray with a unit direction the circle is first met: 0 from inside it.
    std::optional<float> RayDistance(Vec2 origin, Vec2 direction) const {
        if (Touches(origin, 0)) return 0;
        const float along = Dot(center - origin, direction);
        const float aside = Cross(center - origin, direction);
        const float halfChordSquared = radius * radius - aside * aside;
        if (halfChordSquared < 0 || along < 0) return std::nullopt;
        return std::max(along - std::sqrt(halfChordSquared), 0.0f);
    }
};

// A uniform grid over a list of circles, which narrows a query down to the circles near it, so that the cost of a
// step grows with the circles rather than with the circles times the queries. It never decides a contact: it offers
// every circle that may touch the query, in the list's order, and the caller tests each as a scan of the whole list
// would, so the results and their order are the scan's.
class CircleGrid {
public:
    // Replaces what the grid held. The list must outlive the queries.
    void Build(std::span<const Circle> circles);
    // Offers a circle of the list to every query from now on, so that it may move or change its size in the list
    // without a new Build; it keeps its place in the order.
    void Unfile(std::uint32_t index);
    // How many circles every query is offered.
    std::size_t UnfiledCount() const { return anywhere_.size(); }

    // The indices into the list, ascending, of every circle that may touch this one (and of some that do not).
    void Near(Vec2 center, float radius, std::vector<std::uint32_t>& indices) const;
    // The same for the segment between two points, a row of cells at a time from the first end on, each circle once:
    // every circle whose RayDistance from one end towards the other may be at most the segment's length. `visit` is
    // given the circles that a row offers first, ascending, and the share of the segment before which no circle still
    // to come can be met; it returns whether to go on.
    using RowVisit = std::function<bool(std::span<const std::uint32_t> indices, float shareBefore)>;
    void AlongInOrder(Vec2 from, Vec2 to, const RowVisit& visit) const;

private:
    struct Box {
        Vec2 min, max;
    };
    struct Cells {
        int left, bottom, right, top;
    };

    static Box BoxOf(Vec2 center, float radius);
    Cells CellsOf(const Box& box) const;
    void MarkCells(const Cells& cells) const;
    void MarkEverywhere() const;
    void TakeMarked(std::vector<std::uint32_t>& indices) const;
    void TakeNewlyMarked(std::vector<std::uint32_t>& indices) const;

    std::size_t count_ = 0;
    Vec2 origin_{0, 0};
    float cellsPerUnit_ = 1;
    int columns_ = 0, rows_ = 0;
    std::vector<std::uint32_t> starts_;    // by cell, into members_; one more than the cells
    std::vector<std::uint32_t> members_;   // the circles of each cell, ascending
    std::vector<std::uint32_t> anywhere_;  // circles too far off to file, or not numbers, or unfiled since
    std::vector<bool> isAnywhere_;         // by circle
    std::vector<Box> boxes_;               // by circle, kept for their capacity
    std::vector<Cells> cells_;
    mutable std::vector<std::uint64_t> marks_;    // one bit a circle, clear between queries
    mutable std::vector<std::uint64_t> offered_;  // the same, for a query that goes row by row
    mutable std::vector<std::uint32_t> row_;
};

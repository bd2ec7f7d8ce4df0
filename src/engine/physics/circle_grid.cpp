#include "engine/physics/circle_grid.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace {

// A few monsters across; the grid coarsens so that it never has more than this many cells to a side.
constexpr float kCellSize = 128;
constexpr float kMostCellsToASide = 128;

// Beyond any field; what lies farther, or is not a number, is offered to every query instead of being filed.
constexpr float kFar = 1e15f;

bool IsGridded(Vec2 center, float radius) {
    return std::abs(center.x) < kFar && std::abs(center.y) < kFar && std::abs(radius) < kFar;
}

}  // namespace

// Widened well beyond the rounding of a contact test, so that two circles which touch always have boxes that overlap.
// A negative radius reaches as far as its size, since the test squares the sum of the radii.
CircleGrid::Box CircleGrid::BoxOf(Vec2 center, float radius) {
    const float size = std::abs(radius);
    const float reach = size + 1 + (std::abs(center.x) + std::abs(center.y) + size) * 1e-4f;
    return {center - Vec2{reach, reach}, center + Vec2{reach, reach}};
}

// Clamped to the grid, which keeps the mapping monotonic: boxes that overlap always share a cell. What is clamped is
// at least 0, where truncation is the floor.
CircleGrid::Cells CircleGrid::CellsOf(const Box& box) const {
    const auto column = [this](float x) {
        return static_cast<int>(std::clamp((x - origin_.x) * cellsPerUnit_, 0.0f, columns_ - 1.0f));
    };
    const auto row = [this](float y) {
        return static_cast<int>(std::clamp((y - origin_.y) * cellsPerUnit_, 0.0f, rows_ - 1.0f));
    };
    return {column(box.min.x), row(box.min.y), column(box.max.x), row(box.max.y)};
}

void CircleGrid::Build(std::span<const Circle> circles) {
    count_ = circles.size();
    marks_.assign((count_ + 63) / 64, 0);
    anywhere_.clear();
    columns_ = rows_ = 0;

    boxes_.resize(count_);
    Box bounds{{INFINITY, INFINITY}, {-INFINITY, -INFINITY}};
    for (std::uint32_t i = 0; i < count_; ++i) {
        const Circle& circle = circles[i];
        if (!IsGridded(circle.center, circle.radius)) {
            anywhere_.push_back(i);
            continue;
        }
        const Box& box = boxes_[i] = BoxOf(circle.center, circle.radius);
        bounds.min = {std::min(bounds.min.x, box.min.x), std::min(bounds.min.y, box.min.y)};
        bounds.max = {std::max(bounds.max.x, box.max.x), std::max(bounds.max.y, box.max.y)};
    }
    if (anywhere_.size() == count_) return;

    const Vec2 extent = bounds.max - bounds.min;
    const float cellSize = std::max({kCellSize, extent.x / kMostCellsToASide, extent.y / kMostCellsToASide});
    origin_ = bounds.min;
    cellsPerUnit_ = 1 / cellSize;
    columns_ = static_cast<int>(extent.x / cellSize) + 1;
    rows_ = static_cast<int>(extent.y / cellSize) + 1;

    // Counted, then filled from the back, so that each cell lists its circles in ascending order.
    const std::size_t cellCount = static_cast<std::size_t>(columns_) * rows_;
    starts_.assign(cellCount + 1, 0);
    cells_.resize(count_);
    for (std::uint32_t i = 0; i < count_; ++i) {
        const bool isGridded = IsGridded(circles[i].center, circles[i].radius);
        const Cells cells = cells_[i] = isGridded ? CellsOf(boxes_[i]) : Cells{0, 0, -1, -1};
        for (int y = cells.bottom; y <= cells.top; ++y) {
            for (int x = cells.left; x <= cells.right; ++x) ++starts_[y * columns_ + x];
        }
    }
    for (std::size_t cell = 1; cell < cellCount; ++cell) starts_[cell] += starts_[cell - 1];
    starts_[cellCount] = starts_[cellCount - 1];
    members_.resize(starts_[cellCount]);
    for (std::uint32_t i = static_cast<std::uint32_t>(count_); i-- > 0;) {
        const Cells cells = cells_[i];
        for (int y = cells.bottom; y <= cells.top; ++y) {
            for (int x = cells.left; x <= cells.right; ++x) members_[--starts_[y * columns_ + x]] = i;
        }
    }
}

void CircleGrid::Near(Vec2 center, float radius, std::vector<std::uint32_t>& indices) const {
    indices.clear();
    if (!IsGridded(center, radius)) {
        for (std::uint32_t i = 0; i < count_; ++i) indices.push_back(i);
        return;
    }

    // Marked in a bit set, which reads back in ascending order and counts a circle of many cells once.
    const auto mark = [this](std::uint32_t i) { marks_[i / 64] |= std::uint64_t{1} << (i % 64); };
    for (const std::uint32_t i : anywhere_) mark(i);
    if (columns_ > 0) {
        const Cells cells = CellsOf(BoxOf(center, radius));
        for (int y = cells.bottom; y <= cells.top; ++y) {
            for (int x = cells.left; x <= cells.right; ++x) {
                const int cell = y * columns_ + x;
                for (std::uint32_t k = starts_[cell]; k < starts_[cell + 1]; ++k) mark(members_[k]);
            }
        }
    }
    for (std::size_t word = 0; word < marks_.size(); ++word) {
        for (std::uint64_t bits = marks_[word]; bits != 0; bits &= bits - 1) {
            indices.push_back(static_cast<std::uint32_t>(word * 64 + std::countr_zero(bits)));
        }
        marks_[word] = 0;
    }
}

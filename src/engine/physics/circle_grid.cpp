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
    offered_.assign(marks_.size(), 0);
    anywhere_.clear();
    isAnywhere_.assign(count_, false);
    columns_ = rows_ = 0;

    boxes_.resize(count_);
    Box bounds{{INFINITY, INFINITY}, {-INFINITY, -INFINITY}};
    for (std::uint32_t i = 0; i < count_; ++i) {
        const Circle& circle = circles[i];
        if (!IsGridded(circle.center, circle.radius)) {
            Unfile(i);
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

// The cells may still list it where it was, which only offers it twice, and the marks count it once.
void CircleGrid::Unfile(std::uint32_t index) {
    if (isAnywhere_[index]) return;
    isAnywhere_[index] = true;
    anywhere_.push_back(index);
}

void CircleGrid::Near(Vec2 center, float radius, std::vector<std::uint32_t>& indices) const {
    indices.clear();
    if (!IsGridded(center, radius)) {
        for (std::uint32_t i = 0; i < count_; ++i) indices.push_back(i);
        return;
    }
    MarkEverywhere();
    if (columns_ > 0) MarkCells(CellsOf(BoxOf(center, radius)));
    TakeMarked(indices);
}

// Row by row, the cells under the part of the segment that crosses the row, widened like a circle's box so that a ray
// which meets a circle by its own test, rounding and all, passes through the circle's box inside these cells, and
// within the row of the point where it meets it. The end rows reach on past the ends of the grid, as the clamped cells
// do.
void CircleGrid::AlongInOrder(Vec2 from, Vec2 to, const RowVisit& visit) const {
    row_.clear();
    if (!IsGridded(from, 0) || !IsGridded(to, 0) || columns_ == 0) {
        if (columns_ == 0) {
            for (const std::uint32_t i : anywhere_) row_.push_back(i);
        } else {
            for (std::uint32_t i = 0; i < count_; ++i) row_.push_back(i);
        }
        visit(row_, INFINITY);
        return;
    }

    MarkEverywhere();
    const float margin = 1 + (std::abs(from.x) + std::abs(from.y) + std::abs(to.x) + std::abs(to.y)) * 1e-4f;
    const Vec2 low = Vec2{std::min(from.x, to.x), std::min(from.y, to.y)} - Vec2{margin, margin};
    const Vec2 high = Vec2{std::max(from.x, to.x), std::max(from.y, to.y)} + Vec2{margin, margin};
    const Cells rows = CellsOf({low, high});
    const Vec2 span = to - from;
    const float cellSize = 1 / cellsPerUnit_;
    const bool isDownwards = span.y < 0;
    for (int step = 0; step <= rows.top - rows.bottom; ++step) {
        const int y = isDownwards ? rows.top - step : rows.bottom + step;
        const float bottom = y == rows.bottom ? -INFINITY : origin_.y + static_cast<float>(y) * cellSize - margin;
        const float top = y == rows.top ? INFINITY : origin_.y + static_cast<float>(y + 1) * cellSize + margin;
        float first = 0, last = 1;
        if (span.y != 0) {
            const float atBottom = (bottom - from.y) / span.y, atTop = (top - from.y) / span.y;
            first = std::max(first, std::min(atBottom, atTop));
            last = std::min(last, std::max(atBottom, atTop));
        }
        if (first <= last) {
            const float left = from.x + span.x * first, right = from.x + span.x * last;
            Cells cells = CellsOf({{std::min(left, right) - margin, 0}, {std::max(left, right) + margin, 0}});
            cells.bottom = cells.top = y;
            MarkCells(cells);
        }

        // What is still to come is met in the rows beyond, which begin past this row's far edge.
        const bool isLast = step == rows.top - rows.bottom;
        float shareBefore = isLast ? INFINITY : 0;
        if (!isLast && span.y != 0) {
            const float edge = isDownwards ? bottom + 2 * margin : top - 2 * margin;
            shareBefore = (edge - from.y) / span.y;
        }
        TakeNewlyMarked(row_);
        if (!visit(row_, shareBefore)) break;
    }
    std::ranges::fill(offered_, 0);
}

// Marked in a bit set, which reads back in ascending order and counts a circle of many cells once.
void CircleGrid::MarkCells(const Cells& cells) const {
    for (int y = cells.bottom; y <= cells.top; ++y) {
        for (int x = cells.left; x <= cells.right; ++x) {
            const int cell = y * columns_ + x;
            for (std::uint32_t k = starts_[cell]; k < starts_[cell + 1]; ++k) {
                marks_[members_[k] / 64] |= std::uint64_t{1} << (members_[k] % 64);
            }
        }
    }
}

void CircleGrid::MarkEverywhere() const {
    for (const std::uint32_t i : anywhere_) marks_[i / 64] |= std::uint64_t{1} << (i % 64);
}

void CircleGrid::TakeNewlyMarked(std::vector<std::uint32_t>& indices) const {
    indices.clear();
    for (std::size_t word = 0; word < marks_.size(); ++word) {
        for (std::uint64_t bits = marks_[word] & ~offered_[word]; bits != 0; bits &= bits - 1) {
            indices.push_back(static_cast<std::uint32_t>(word * 64 + std::countr_zero(bits)));
        }
        offered_[word] |= marks_[word];
        marks_[word] = 0;
    }
}

void CircleGrid::TakeMarked(std::vector<std::uint32_t>& indices) const {
    for (std::size_t word = 0; word < marks_.size(); ++word) {
        for (std::uint64_t bits = marks_[word]; bits != 0; bits &= bits - 1) {
            indices.push_back(static_cast<std::uint32_t>(word * 64 + std::countr_zero(bits)));
        }
        marks_[word] = 0;
    }
}

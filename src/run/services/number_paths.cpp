/*
 * Divides the view into a grid whose cells list the indices of the entries filed there. entries_,
 * filedIn_ and visits_ are parallel and must grow together, while indexOf_ leads from a number to
 * its index.
 */
#include "run/services/number_paths.h"

#include <algorithm>
#include <cmath>

#include "run/services/text_self_floating.h"

// Clamped to the grid, which keeps every overlap of two areas in at least one cell that both are filed in.
int NumberPaths::CellOf(float coordinate, float from, int count) {
    // An offset of 300 gives cell 2, and one of -50 gives cell 0. The upper clamp is applied
    // before the cast, so a far coordinate cannot overflow the int.
    const float cell = std::floor((coordinate - from) / kCell);
    return cell > 0 ? static_cast<int>(std::min(cell, static_cast<float>(count - 1))) : 0;
}

NumberPaths::Cells NumberPaths::CellsOf(const Rect& area) {
    return {CellOf(area.min.x, kWorldView.min.x, kColumns), CellOf(area.max.x, kWorldView.min.x, kColumns),
            CellOf(area.min.y, kWorldView.min.y, kRows), CellOf(area.max.y, kWorldView.min.y, kRows)};
}

void NumberPaths::File(TextSelfFloating& number, const Object* parent, const Rect& path, bool isBehind) {
    Unfile(number);
    std::uint32_t index = static_cast<std::uint32_t>(entries_.size());
    if (freeEntries_.empty()) {
        entries_.emplace_back();
        filedIn_.emplace_back();
        visits_.push_back(0);
    } else {
        index = freeEntries_.back();
        freeEntries_.pop_back();
    }
    indexOf_[&number] = index;
    entries_[index] = {&number, &number.Owner(), parent, path, isBehind};
    const Cells cells = filedIn_[index] = CellsOf(path);
    for (int row = cells.rowFrom; row <= cells.rowTo; ++row) {
        for (int column = cells.columnFrom; column <= cells.columnTo; ++column) {
            cells_[row * kColumns + column].push_back(index);
        }
    }
}

void NumberPaths::Unfile(const TextSelfFloating& number) {
    const auto found = indexOf_.find(&number);
    if (found == indexOf_.end()) return;
    // The index is read through `found` up to the push, so the erase comes last.
    Unfile(found->second);
    entries_[found->second].number = nullptr;
    freeEntries_.push_back(found->second);
    indexOf_.erase(found);
}

// Relies on filedIn_ still holding the cells used when filing: the index is then found in each,
// overwritten by the last one and popped, which changes the cell's order.
void NumberPaths::Unfile(std::uint32_t index) {
    const Cells cells = filedIn_[index];
    for (int row = cells.rowFrom; row <= cells.rowTo; ++row) {
        for (int column = cells.columnFrom; column <= cells.columnTo; ++column) {
            std::vector<std::uint32_t>& cell = cells_[row * kColumns + column];
            *std::ranges::find(cell, index) = cell.back();
            cell.pop_back();
        }
    }
}

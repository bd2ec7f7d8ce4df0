#pragma once

#include <array>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/math.h"

class Object;
class TextSelfFloating;

// The path of each number counted alive, filed by the cells of the field that it crosses, so that making room for a new
// number fetches only those whose path could meet it. A number is filed once, for its latest showing, and leaves when
// it stops being counted.
class NumberPaths {
public:
    struct Entry {
        TextSelfFloating* number;  // null for a free entry
        const Object* owner;
        const Object* parent;
        Rect path;  // what it covers over the rest of its life, once room has been made for it
        bool isBehind;
    };

    // Files the number anew, in place of its earlier showing.
    void File(TextSelfFloating& number, const Object* parent, const Rect& path, bool isBehind);
    void Unfile(const TextSelfFloating& number);

    // Each entry filed in a cell that the area meets, once, in no order that means anything.
    template <class Visit>
    void ForEachNear(const Rect& area, Visit visit) {
        ++visit_;
        const Cells cells = CellsOf(area);
        for (int row = cells.rowFrom; row <= cells.rowTo; ++row) {
            for (int column = cells.columnFrom; column <= cells.columnTo; ++column) {
                for (const std::uint32_t index : cells_[row * kColumns + column]) {
                    if (std::exchange(visits_[index], visit_) != visit_) visit(std::as_const(entries_[index]));
                }
            }
        }
    }

private:
    // World units; a crowd's number is about half a cell wide. Paths beyond the view are filed in its edge cells.
    static constexpr float kCell = 128;
    static constexpr int kColumns = 15;
    static constexpr int kRows = 9;

    struct Cells {
        int columnFrom, columnTo, rowFrom, rowTo;
    };
    static int CellOf(float coordinate, float from, int count);
    static Cells CellsOf(const Rect& area);
    void Unfile(std::uint32_t index);

    std::vector<std::uint32_t> freeEntries_;
    std::vector<Entry> entries_;
    std::vector<Cells> filedIn_;         // by entry
    std::vector<std::uint32_t> visits_;  // by entry: the walk that last met it
    std::uint32_t visit_ = 0;
    std::unordered_map<const TextSelfFloating*, std::uint32_t> indexOf_;
    std::array<std::vector<std::uint32_t>, kColumns * kRows> cells_;
};

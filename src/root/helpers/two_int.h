#pragma once

#include <string>

// A pair of whole numbers, such as a row and a column.
struct TwoInt {
    int a = 0;
    int b = 0;

    bool operator==(const TwoInt&) const = default;
    std::string ToString() const { return "(" + std::to_string(a) + " , " + std::to_string(b) + ")"; }
};

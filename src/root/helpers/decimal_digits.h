#pragma once

#include <string>
#include <string_view>

// A finite number as decimal digits. Texts round these rather than the binary value, so that 1.005 shows as 1.01.
class DecimalDigits {
public:
    // The 15 digits that a double always holds faithfully.
    static DecimalDigits Significant(double value);

    // The fewest digits that read back as the same value.
    static DecimalDigits Shortest(double value);
    static DecimalDigits Shortest(float value);

    // "12.30": halves go away from zero, and what rounds to zero has no sign.
    std::string Fixed(int decimals) const;

    // "1.23e4"
    std::string Scientific(int decimals) const;

    // Every digit: "12.3", or "1.23E+15" and "1E-05" for the very large and the very small.
    std::string General() const;

private:
    // From the form "-1.25e+03".
    explicit DecimalDigits(std::string_view scientific);

    DecimalDigits RoundedTo(int digitCount) const;
    DecimalDigits Mantissa() const;
    char DigitAt(int power) const;
    int DigitCount() const { return static_cast<int>(digits_.size()); }

    bool isNegative_ = false;
    std::string digits_;  // Without trailing zeros; none for zero.
    int exponent_ = 0;    // The power of ten of the first digit.
};

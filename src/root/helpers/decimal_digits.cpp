/*
 * Holds a number as a sign, its digits and the power of ten of the first: 1234.5 is 12345 with
 * exponent 3. Values come in as scientific text from std::to_chars, and each output form rounds a
 * copy, so one object can be written in several ways.
 */
#include "root/helpers/decimal_digits.h"

#include <fmt/core.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>

namespace {

constexpr int kSignificantDigits = 15;
constexpr float kLargestPlain = 1e15f;
constexpr int kSmallestPlainExponent = -4;

std::string ToScientific(auto value, auto... precision) {
    char text[32];
    return {text, std::to_chars(text, std::end(text), value, std::chars_format::scientific, precision...).ptr};
}

}  // namespace

DecimalDigits DecimalDigits::Significant(double value) {
    return DecimalDigits(ToScientific(value, kSignificantDigits - 1));
}

DecimalDigits DecimalDigits::Shortest(double value) {
    return DecimalDigits(ToScientific(value));
}

// A whole number that is written out in full gets its own digits, not zeros: 2147482624 rather than 2147482600.
DecimalDigits DecimalDigits::Shortest(float value) {
    if (value == std::trunc(value) && std::abs(value) < kLargestPlain) return Shortest(double{value});
    return DecimalDigits(ToScientific(value));
}

DecimalDigits::DecimalDigits(std::string_view scientific) : isNegative_(scientific.starts_with('-')) {
    const std::size_t mark = scientific.find('e');
    for (const char c : scientific.substr(0, mark)) {
        if (c != '-' && c != '.') digits_ += c;
    }
    // For zero nothing but zeros was collected; npos + 1 wraps to 0, and the whole string is
    // erased.
    digits_.erase(digits_.find_last_not_of('0') + 1);
    // Starts past the sign as well, because from_chars does not accept a plus.
    std::from_chars(scientific.data() + mark + 2, scientific.data() + scientific.size(), exponent_);
    if (scientific[mark + 1] == '-') exponent_ = -exponent_;
}

std::string DecimalDigits::Fixed(int decimals) const {
    // For 1.005 with two decimals, three digits of 1005 are kept; the 5 after them rounds 100 up
    // to 101, shown as 1.01.
    const DecimalDigits rounded = RoundedTo(exponent_ + 1 + decimals);
    std::string text = isNegative_ && rounded.DigitCount() > 0 ? "-" : "";
    // Starting no lower than the units gives 0.05 its leading zero.
    for (int power = std::max(rounded.exponent_, 0); power >= -decimals; --power) {
        if (power == -1) text += '.';
        text += rounded.DigitAt(power);
    }
    return text;
}

std::string DecimalDigits::Scientific(int decimals) const {
    // Rounding comes before the exponent is read, since it can raise it: 9990 with one decimal
    // becomes 1.0e4.
    const DecimalDigits rounded = RoundedTo(1 + decimals);
    return fmt::format("{}e{}", rounded.Mantissa().Fixed(decimals), rounded.exponent_);
}

std::string DecimalDigits::General() const {
    if (exponent_ >= kSignificantDigits || exponent_ < kSmallestPlainExponent) {
        return fmt::format("{}E{:+03}", Mantissa().General(), exponent_);
    }
    return Fixed(std::max(DigitCount() - 1 - exponent_, 0));
}

DecimalDigits DecimalDigits::RoundedTo(int digitCount) const {
    DecimalDigits rounded = *this;
    if (digitCount >= DigitCount()) return rounded;
    // A negative count means the first digit lies more than one place beyond the last one kept, so
    // the result is zero.
    const bool isRoundedUp = digitCount >= 0 && digits_[digitCount] >= '5';
    std::string& digits = rounded.digits_;
    digits.resize(std::max(digitCount, 0));
    // Trailing nines are dropped when rounding up, as each would turn to zero and carry: 1996 cut
    // to three digits becomes 2. If only nines were kept, a 1 one power higher replaces them.
    digits.erase(digits.find_last_not_of(isRoundedUp ? '9' : '0') + 1);
    if (isRoundedUp && digits.empty()) {
        digits += '1';
        ++rounded.exponent_;
    } else if (isRoundedUp) {
        ++digits.back();
    }
    return rounded;
}

DecimalDigits DecimalDigits::Mantissa() const {
    DecimalDigits mantissa = *this;
    mantissa.exponent_ = 0;
    return mantissa;
}

char DecimalDigits::DigitAt(int power) const {
    const int index = exponent_ - power;
    // Places outside the stored digits read as zero, which restores the stripped zeros and pads
    // the decimals.
    return index >= 0 && index < DigitCount() ? digits_[index] : '0';
}

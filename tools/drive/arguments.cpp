/*
 * Takes a line apart from the front: Word cuts one word off `rest_`, and the typed readers parse
 * what it returns. A word is therefore used up even if it turns out to be of the wrong kind.
 */
#include "drive/arguments.h"

#include <utility>

namespace {

template <class T>
T NumberOf(const std::string& word) {
    const std::optional<T> number = ParseNumber<T>(word);
    if (!number)
        throw std::invalid_argument((std::is_integral_v<T> ? "Not a whole number: " : "Not a number: ") + word);
    return *number;
}

}  // namespace

std::string Arguments::Word() {
    if (rest_.empty()) throw std::invalid_argument("A word is missing");
    // The last word has no blank after it; find_first_of then gives npos, and substr takes all
    // that is left.
    const std::string_view word = rest_.substr(0, rest_.find_first_of(" \t"));
    rest_ = Trim(rest_.substr(word.size()));
    return std::string(word);
}

double Arguments::Number() {
    return NumberOf<double>(Word());
}

int Arguments::Integer() {
    return NumberOf<int>(Word());
}

double Arguments::FiniteNumber() {
    constexpr double kLargest = 1e9;
    const double number = Number();
    // Negated so that NaN, for which the comparison is false, is refused along with the
    // infinities.
    if (!(std::abs(number) <= kLargest)) throw std::invalid_argument("The number is out of range");
    return number;
}

Vec2 Arguments::Point() {
    const double x = FiniteNumber();
    return {x, FiniteNumber()};
}

std::string Arguments::Rest() {
    return std::string(std::exchange(rest_, {}));
}

std::vector<std::string> Arguments::RemainingWords() {
    std::vector<std::string> words;
    while (!rest_.empty()) words.push_back(Word());
    return words;
}

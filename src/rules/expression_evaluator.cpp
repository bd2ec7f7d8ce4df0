/*
 * Computes a formula in one variable directly from its UTF-8 text, without building a tree.
 * Evaluate first decides between a bracketed list, from which the value picks one element, and a
 * plain formula; both end in a Parser made for that single run. The Parser moves one shared
 * position forward through the text, from sums down to products, powers and single operands, and
 * each level returns its finished number. Errors of syntax, unknown names and too deep nesting
 * leave as FormulaError.
 */
#include "rules/expression_evaluator.h"

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cwctype>
#include <functional>
#include <limits>
#include <string>

#include <fmt/format.h>

#include "engine/core/math.h"

namespace {

// Bounds the recursion, so that a long run of parentheses ends in a FormulaError instead of
// exhausting the stack.
constexpr int kMaxNesting = 200;

bool IsContinuationByte(char byte) {
    return (byte & 0xC0) == 0x80;
}

// The UTF-8 bytes of the first character.
std::string_view FirstCharacter(std::string_view text) {
    size_t size = 1;
    while (size < text.size() && IsContinuationByte(text[size])) ++size;
    return text.substr(0, size);
}

// The text must not be empty, or `size() - 1` wraps around.
std::string_view LastCharacter(std::string_view text) {
    size_t start = text.size() - 1;
    while (start > 0 && IsContinuationByte(text[start])) --start;
    return text.substr(start);
}

char32_t CodePoint(std::string_view character) {
    char32_t code = static_cast<unsigned char>(character[0]);
    if (character.size() == 1) return code;
    // Strips the length marker from the lead byte. For C2 A0 the mask is 0x1F, which leaves 2, and
    // the loop makes 2 << 6 | 0x20 = 0xA0. The cap at 7 keeps the shift in range for malformed
    // text with many continuation bytes.
    code &= 0x7Fu >> std::min<size_t>(character.size(), 7);
    for (const char byte : character.substr(1)) code = code << 6 | (byte & 0x3F);
    return code;
}

bool IsSpace(std::string_view character) {
    const char32_t code = CodePoint(character);
    if (code < 0x80) return code == ' ' || (code >= '\t' && code <= '\r');
    // Includes the no-break spaces, which text pasted from a document may contain.
    return (code >= 0x2000 && code <= 0x200A) ||
           std::u32string_view(U"\x85\xA0\x1680\x2028\x2029\x202F\x205F\x3000").find(code) != std::u32string_view::npos;
}

char LowerCase(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool IsLetter(std::string_view character) {
    if (character.size() == 1) return LowerCase(character[0]) >= 'a' && LowerCase(character[0]) <= 'z';
    // Created once and kept, so the answer does not depend on the program's own locale. If it
    // cannot be created, only ASCII letters count.
    static const locale_t unicode = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
    return unicode && iswalpha_l(CodePoint(character), unicode);
}

bool IsNamed(std::string_view name, std::string_view lowerCaseName) {
    // Only `name` is lowered, so the second argument must already be in lower case.
    return std::ranges::equal(name, lowerCaseName, {}, LowerCase);
}

std::string_view TrimSpaces(std::string_view text) {
    while (!text.empty() && IsSpace(FirstCharacter(text))) text.remove_prefix(FirstCharacter(text).size());
    while (!text.empty() && IsSpace(LastCharacter(text))) text.remove_suffix(LastCharacter(text).size());
    return text;
}

double ToDouble(std::string_view token) {
    // from_chars knows only the point as decimal mark. The copy holds no comma, so this recurses
    // just once.
    if (token.find(',') != token.npos) {
        std::string withPoint(token);
        std::ranges::replace(withPoint, ',', '.');
        return ToDouble(withPoint);
    }
    double number = 0;
    if (std::from_chars(token.begin(), token.end(), number).ec != std::errc::result_out_of_range) return number;
    // The token has no leading sign, so a minus can only belong to the exponent: 1e-999 becomes 0
    // and 1e999 infinity.
    return token.find('-') != token.npos ? 0 : std::numeric_limits<double>::infinity();
}

// Evaluates while it reads, one function for each rule of the grammar.
class Parser {
public:
    // Keeps a view, so the text must outlive the parser.
    Parser(std::string_view text, double x) : text_(text), x_(x) {}

    double Parse() {
        const double result = ParseExpression();
        SkipWhitespace();
        if (AtEnd()) return result;
        // Counts characters from 0 and not bytes. "2 3" stops at position 2, and "2x" at position
        // 1, since there is no implied multiplication.
        const auto position = std::ranges::count_if(text_.substr(0, pos_), std::not_fn(IsContinuationByte));
        throw FormulaError(fmt::format("Unexpected character at position {}: '{}'", position, Current()));
    }

private:
    // The loop groups from the left: 10-4-3 is 3.
    double ParseExpression() {
        double result = ParseTerm();
        while (true) {
            if (TakeSymbol('+'))
                result += ParseTerm();
            else if (TakeSymbol('-'))
                result -= ParseTerm();
            else
                return result;
        }
    }

    double ParseTerm() {
        double result = ParseFactor();
        while (true) {
            if (TakeSymbol('*'))
                result *= ParseFactor();
            else if (TakeSymbol('/'))
                result /= ParseFactor();
            else
                return result;
        }
    }

    // Every recursion of the grammar passes through here.
    double ParseFactor() {
        // Each open parenthesis adds one level to the outermost one, so 199 nested pairs still
        // pass and 200 throw.
        if (++depth_ > kMaxNesting) throw FormulaError("Formula is nested too deeply");
        double result = ParsePrimary();
        // Recursing for the exponent groups from the right, so 2^3^2 is 2^9 = 512, and lets it
        // carry a sign, as in 2^-1.
        if (TakeSymbol('^')) result = std::pow(result, ParseFactor());
        --depth_;
        return result;
    }

    // The minus binds tighter than the power: -2^2 is 4.
    double ParsePrimary() {
        const bool isNegated = TakeSymbol('-');
        SkipWhitespace();
        // Must precede Current(), whose result IsLetter reads without checking for an empty view.
        if (AtEnd()) {
            throw FormulaError(isNegated ? "Unexpected end of input after unary minus" : "Unexpected end of input");
        }
        const double operand = Take('(') ? ParseGroup() : IsLetter(Current()) ? ParseNamed() : ParseNumber();
        return isNegated ? -operand : operand;
    }

    double ParseGroup() {
        const double result = ParseExpression();
        if (!TakeSymbol(')')) throw FormulaError("Missing closing parenthesis");
        return result;
    }

    double ParseNamed() {
        const std::string_view name = ParseName();
        // The parenthesis alone decides between function and variable, so a variable named "f" is
        // unknown and "x(2)" is an unknown function.
        if (TakeSymbol('(')) {
            const double argument = ParseExpression();
            if (!TakeSymbol(')'))
                throw FormulaError(fmt::format("Missing closing parenthesis for function '{}'", name));
            return EvalFunction(name, argument);
        }
        if (IsNamed(name, "x") || IsNamed(name, "value")) return x_;
        throw FormulaError(fmt::format("Unknown variable '{}'", name));
    }

    std::string_view ParseName() {
        const size_t start = pos_;
        while (!AtEnd() && IsLetter(Current())) pos_ += Current().size();
        return text_.substr(start, pos_ - start);
    }

    // Floor and ceiling go by value, not by magnitude: f(-2.5) is -3 and c(-2.5) is -2.
    static double EvalFunction(std::string_view name, double argument) {
        if (IsNamed(name, "f")) return std::floor(argument);
        if (IsNamed(name, "c")) return std::ceil(argument);
        throw FormulaError(fmt::format("Unknown function '{}'", name));
    }

    double ParseNumber() {
        const size_t start = pos_;
        bool hasDigits = TakeDigits();
        // Either mark may be the decimal one, and digits on one side are enough: "1,5", ".5" and
        // "2." are all numbers.
        if (Take('.') || Take(',')) hasDigits |= TakeDigits();
        TakeExponent();
        const std::string_view token = text_.substr(start, pos_ - start);
        if (token.empty()) throw FormulaError("Invalid number: empty token");
        if (!hasDigits) throw FormulaError(fmt::format("Invalid number '{}'", token));
        return ToDouble(token);
    }

    void TakeExponent() {
        // An "e" directly after a number is always read as an exponent, so "2e" throws.
        if (!Take('e') && !Take('E')) return;
        if (!Take('+')) Take('-');
        if (!TakeDigits()) throw FormulaError("Invalid scientific notation: expected digit after 'e'");
    }

    bool TakeDigits() {
        const size_t start = pos_;
        while (!AtEnd() && text_[pos_] >= '0' && text_[pos_] <= '9') ++pos_;
        return pos_ > start;
    }

    // Whitespace stays skipped even when the symbol does not match.
    bool TakeSymbol(char symbol) {
        SkipWhitespace();
        return Take(symbol);
    }

    bool Take(char expected) {
        if (AtEnd() || text_[pos_] != expected) return false;
        ++pos_;
        return true;
    }

    void SkipWhitespace() {
        while (!AtEnd() && IsSpace(Current())) pos_ += Current().size();
    }

    bool AtEnd() const { return pos_ >= text_.size(); }
    std::string_view Current() const { return FirstCharacter(text_.substr(pos_)); }

    std::string_view text_;
    double x_;
    size_t pos_ = 0;
    int depth_ = 0;
};

// The element at `position` (from 1), or the nearest that exists. Commas inside parentheses do not split.
std::string_view ListElement(std::string_view elements, double position) {
    size_t start = 0;
    int depth = 0;
    for (size_t i = 0; i < elements.size(); ++i) {
        depth += (elements[i] == '(') - (elements[i] == ')');
        if (elements[i] != ',' || depth != 0) continue;
        // Written as a negation so that NaN also picks the first element, as 0 and negative
        // positions do. In "10,20,30", position 2 drops to 1 at the first comma and the second
        // comma returns "20".
        if (!(position > 1)) return elements.substr(start, i - start);
        --position;
        start = i + 1;
    }
    return elements.substr(start);
}

double EvaluateDiscreteList(std::string_view list, double x) {
    // Only the position is rounded; the element sees the original x. Just the chosen element is
    // parsed, so an error in another one appears only when x selects it. "[5, x*2]" with x = 2
    // gives 4.
    const std::string_view element = ListElement(list.substr(1, list.size() - 2), RoundHalfToEven(x));
    return Parser(TrimSpaces(element), x).Parse();
}

}  // namespace

double ExpressionEvaluator::Evaluate(std::string_view equation, double value) {
    const std::string_view trimmed = TrimSpaces(equation);
    if (trimmed.starts_with('[') && trimmed.ends_with(']')) return EvaluateDiscreteList(trimmed, value);
    // Passes the untrimmed text, so that error positions count from the start of what the caller
    // wrote.
    return Parser(equation, value).Parse();
}

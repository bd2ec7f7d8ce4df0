#pragma once

#include <stdexcept>
#include <string_view>

struct FormulaError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The language of cost and value curves: + - * / ^, parentheses, the variable `x` (or `value`), F() for floor and C()
// for ceiling; or a list "[a, b, c]" of such expressions, of which the level picks one (from 1; the last repeats).
namespace ExpressionEvaluator {

// Allocates nothing, so it may be called for every price on every change of gold. Throws FormulaError.
double Evaluate(std::string_view equation, double value);

}  // namespace ExpressionEvaluator

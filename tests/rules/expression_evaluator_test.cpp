/*
 * Feeds formulas as text to the evaluator and to Equation and checks the number, or the wording of
 * the error, that comes back. Evaluate takes the formula and the level that x and value stand for;
 * a formula in square brackets is a list from which the level picks one element.
 */
#include "rules/expression_evaluator.h"

#include <gtest/gtest.h>

#include <cmath>

#include "rules/equation.h"

using ExpressionEvaluator::Evaluate;

namespace {

std::string ErrorOf(std::string_view formula) {
    try {
        Evaluate(formula, 2);
    } catch (const FormulaError& error) {
        return error.what();
    }
    return "no error";
}

TEST(ExpressionEvaluator, EvaluatesExpressions) {
    // Evaluated at level 2.5. Powers group from the right, 2^(3^2) = 512, while subtraction and
    // division group from the left. A leading minus binds tighter than a power, so -2^2 is 4.
    const std::pair<const char*, double> cases[] = {
        {" 3 ", 3},
        {"8-3-2", 3},
        {"8/4/2", 1},
        {"1+2*3", 7},
        {"2^3^2", 512},
        {"-2^2", 4},
        {"2^-1", 0.5},
        {"2*-3", -6},
        {"-(-2)", 2},
        {"1,5*2", 3},
        {"1.5e2", 150},
        {"2E-1", 0.2},
        {"5.+.5", 5.5},
        {"F(-2.5)", -3},
        {"c(2.1)", 3},
        {"F (x)", 2},
        {"VALUE*2+X", 7.5},
        {"1/0", INFINITY},
        {"\u00A0[ 7 ]\u3000", 7},
    };
    for (const auto& [formula, expected] : cases) EXPECT_EQ(Evaluate(formula, 2.5), expected) << formula;
}

TEST(ExpressionEvaluator, AListPicksByTheRoundedLevel) {
    // Halves round to the even level: 2.5 becomes 2 and picks 20. Levels beyond the ends, such as
    // the 4 that 3.5 becomes, take the nearest element.
    const std::pair<double, double> cases[] = {{-5, 10},  {0, 10},   {1.4, 10},   {1.5, 20},
                                               {2.5, 20}, {3.5, 30}, {1e300, 30}, {NAN, 10}};
    for (const auto& [level, expected] : cases) EXPECT_EQ(Evaluate("[10, 20, 30]", level), expected) << level;
    EXPECT_EQ(Evaluate("[F(x/2), (1,5)*x]", 4), 6);
    EXPECT_EQ(Evaluate("[1, broken]", 1), 1);
}

TEST(ExpressionEvaluator, NamesWhatIsWrong) {
    // Positions count characters from 0, not bytes: the leading no-break space is one, so × stands
    // at 2. In a list they start at the element's first visible character.
    const std::pair<std::string, const char*> cases[] = {
        {"", "Unexpected end of input"},
        {"[]", "Unexpected end of input"},
        {"[1,,2]", "Unexpected end of input"},
        {"2*- ", "Unexpected end of input after unary minus"},
        {"(1+2", "Missing closing parenthesis"},
        {"F(1", "Missing closing parenthesis for function 'F'"},
        {"log(y)", "Unknown variable 'y'"},
        {"xé", "Unknown variable 'xé'"},
        {"x(2)", "Unknown function 'x'"},
        {"2E+x", "Invalid scientific notation: expected digit after 'e'"},
        {"--2", "Invalid number: empty token"},
        {"[1, 2", "Invalid number: empty token"},
        {",", "Invalid number ','"},
        {"1.2.3", "Unexpected character at position 3: '.'"},
        {"[1,  2x]", "Unexpected character at position 1: 'x'"},
        {"\u00A02×3", "Unexpected character at position 2: '×'"},
        {std::string(1'000'000, '('), "Formula is nested too deeply"},
    };
    for (const auto& [formula, message] : cases) EXPECT_EQ(ErrorOf(formula), message) << formula.substr(0, 20);
}

TEST(Equation, RoundsEachTermHalfToEven) {
    // The terms 0.5, 1, 1.5, 2 and 2.5 are rounded before they are added, which gives 7; rounding
    // their sum of 7.5 would give 8.
    EXPECT_EQ(Equation("n / 2").EvaluateEquation_Cumulative(1, 5, 0), 0 + 1 + 2 + 2 + 2);
    EXPECT_THROW(Equation("x").EvaluateEquation_Single(1, 0), FormulaError);
}

}  // namespace

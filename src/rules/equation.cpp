/*
 * Evaluates a formula with muParser, building a new parser for each value of `n`.
 */
#include "rules/equation.h"

#include <muParser.h>

#include "rules/expression_evaluator.h"
#include "rules/rounding.h"

double Equation::EvaluateEquation_Single(double parameterValue, int roundTo) const {
    try {
        mu::Parser parser;
        // The parser keeps this address and reads the value in Eval.
        parser.DefineVar("n", &parameterValue);
        parser.SetExpr(equation_n);
        return RoundHalfToEven(parser.Eval(), roundTo);
    } catch (const mu::ParserError& error) {
        throw FormulaError(error.GetMsg());  // The library's own error is no std::exception.
    }
}

double Equation::EvaluateEquation_Cumulative(int From_Include, int To_Include, int roundTo) const {
    double sum = 0;
    // Rounds each term before adding. "n*2" from 1 to 3 gives 2 + 4 + 6 = 12; a reversed range
    // gives 0.
    for (double n = From_Include; n <= To_Include; ++n) sum += EvaluateEquation_Single(n, roundTo);
    return sum;
}

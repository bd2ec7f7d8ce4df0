#pragma once

#include <string>
#include <utility>

// A designer's formula in the variable `n`, in muparser's syntax. The game's own curves use ExpressionEvaluator.
struct Equation {
    explicit Equation(std::string formula) : equation_n(std::move(formula)) {}

    // Both throw FormulaError with the library's message.
    double EvaluateEquation_Single(double parameterValue, int roundTo) const;
    double EvaluateEquation_Cumulative(int From_Include, int To_Include, int roundTo) const;

    std::string equation_n;
};

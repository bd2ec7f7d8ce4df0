// Any bytes as a formula: it gives a number or a FormulaError, whatever the level.

#include <cmath>
#include <cstdint>

#include "rules/expression_evaluator.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    for (const double level : {-1.0, 2.5, 1e300, std::nan("")}) {
        try {
            ExpressionEvaluator::Evaluate({reinterpret_cast<const char*>(bytes), size}, level);
        } catch (const FormulaError&) {
        }
    }
    return 0;
}

// libFuzzer target for the formula compiler and evaluator, and the formula
// window's number parsing. Any input must end in a value or a FormulaError.
// Built and run with the other targets by `make fuzz`.
#include "core/formula/Formula.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    if (const auto v = bq::ParseFormulaVariable(text, ",")) {
        if (!std::isfinite(*v)) std::abort();
        (void)bq::FormatFormulaAnswer(*v, ",");
    }

    std::unique_ptr<bq::FormulaNode> root;
    try {
        root = bq::CompileFormula(text);
    } catch (const bq::FormulaError&) {
        return 0;
    }
    for (const double x : {0.0, -1.5, 3.0, 1e300}) {
        try {
            const double r = bq::EvaluateFormula(*root, x, -x, x / 2);
            if (!std::isfinite(r)) std::abort(); // faults must be errors, never inf or NaN
            (void)bq::FormatFormulaAnswer(r, ".");
        } catch (const bq::FormulaError&) {
        }
    }
    bq::ReleaseFormula(root);
    return 0;
}

// brisquill-tool formula: compile a formula and print its value.
#include "cli/Tool.h"
#include "core/formula/Formula.h"

#include <array>

namespace bq::cli {
namespace {

// Compiles a formula of x, y and z, evaluates it and prints the answer. The expression is compiled
// before the variables are parsed, so an error in the formula is reported ahead of a bad number. A
// FormulaError leaves as a UsageError with the same message.
int RunFormula(Context& ctx) {
    static constexpr std::array<const char*, 3> kOptions{"--x", "--y", "--z"};
    // A variable without its option keeps "0": the formula x+1 alone gives 1.
    std::array<std::string, 3> texts{"0", "0", "0"};
    // The options go first, so that what stays in args is the formula and anything surplus.
    for (std::size_t i = 0; i < kOptions.size(); ++i)
        ctx.TakeOption(kOptions[i], texts[i]);
    const std::string& expr = ctx.Arg(0, "formula");
    if (ctx.args.size() > 1) throw UsageError("too many arguments (quote the formula as one argument)");

    // Same order as the formula window: the formula first, then the variables.
    try {
        std::unique_ptr<FormulaNode> root = CompileFormula(expr);
        std::array<double, 3> values{};
        for (std::size_t i = 0; i < kOptions.size(); ++i) {
            const auto v = ParseFormulaVariable(texts[i], ".");
            if (!v)
                throw UsageError(std::string(kOptions[i]) + ": \"" + texts[i] + "\" is not a valid number");
            values[i] = *v;
        }
        const double result = EvaluateFormula(*root, values[0], values[1], values[2]);
        ReleaseFormula(root);
        ctx.WriteText(FormatFormulaAnswer(result, ".") + "\n");
    } catch (const FormulaError& e) {
        throw UsageError(e.what());
    }
    return 0;
}

const Registrar reg({"formula", "formula EXPR [--x N] [--y N] [--z N]",
                     "evaluate a formula of x, y, z (numbers with a full stop)", RunFormula});

} // namespace
} // namespace bq::cli

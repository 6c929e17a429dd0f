// The compiler finds operators through precomputed indexes. This test checks it
// against a literal, slow rendering of the splitting rules on many random
// formulas: both must build the same tree or both must refuse the text.
#include "core/formula/Formula.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

using bq::FormulaNode;
using bq::FormulaOp;

// The order is the splitting priority, and the first operator found outside parentheses becomes
// the root of the tree. "1-2*3" therefore gives (- 1 (* 2 3)), because "-" is tried before "*". A
// longer sign or word stands before the one it contains: "<>" before "<", "eor" before "or".
// Dump() indexes this table by the FormulaOp value, so the table and the enum must change
// together.
const char* const kOperators[] = {"<>", "<=", ">=", ">",   "<",   "=",   "+", "-",   "eor",
                                  "or", "*",  "/",  "and", "mod", "div", "^", "shl", "shr"};
// The first name that fits wins, so "sinh" must precede "sin" and "sqrt" must precede "sqr";
// otherwise "sinhx" would be read as sin of "hx". Dump() counts positions from FormulaOp::Not.
const char* const kPrefixes[] = {"not",     "sinc",    "sinh",   "cosh",   "tanh",   "coth",    "sin",
                                 "cos",     "tan",     "cot",    "sqrt",   "sqr",    "arcsinh", "arccosh",
                                 "arctanh", "arccoth", "arcsin", "arccos", "arctan", "arccot",  "heavy",
                                 "sgn",     "frac",    "exp",    "abs",    "trunc",  "ln",      "odd",
                                 "pred",    "succ",    "round",  "int",    "fac",    "rnd"};

// Both sides of the comparison print numbers here with six significant digits, so a smaller
// difference between two constants goes unnoticed.
std::string Value(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

// [+-]digits[.digits][(e|E)[+-]digits]
std::optional<double> Number(const std::string& t) {
    std::size_t i = 0;
    auto digits = [&] {
        const std::size_t from = i;
        while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i])))
            ++i;
        return i > from;
    };
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    if (!digits()) return std::nullopt;
    // The comma steps over the point and then demands a digit, so "2." is no number, just as ".5"
    // already failed for want of leading digits.
    if (i < t.size() && t[i] == '.' && (++i, !digits())) return std::nullopt;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        if (!digits()) return std::nullopt;
    }
    if (i != t.size()) return std::nullopt;
    return std::strtod(t.c_str(), nullptr);
}

struct Undecodable {};

std::string Reference(std::string t);

// A missing operand counts as zero, which is how a sign in front works: "-x" splits into an empty
// left side and "x", giving (- 0 x). "-2" never gets that far, since Number() takes it whole.
std::string Operand(const std::string& t) {
    if (t.empty()) return "0";
    if (auto v = Number(t)) return Value(*v);
    return Reference(t);
}

// The splitting step, word for word; returns the tree in Dump's notation.
std::string Reference(std::string t) {
    for (;;) {
        // Blanks go before anything is matched, so "1 2" is the number 12.
        std::erase(t, ' ');
        if (t.empty()) return "0";
        if (auto v = Number(t)) return Value(*v);
        for (std::string op : kOperators) {
            // The scan runs from the right, so equal operators group to the left: "5-3-1" gives (-
            // (- 5 3) 1). The size check keeps the unsigned subtraction from wrapping when the
            // text is shorter than the operator.
            for (std::size_t i = t.size() >= op.size() ? t.size() - op.size() + 1 : 0; i-- > 0;) {
                if (t.compare(i, op.size(), op) != 0) continue;
                long depth = 0;
                for (std::size_t k = i + 1; k < t.size(); ++k)
                    depth += (t[k] == ')') - (t[k] == '(');
                // More closing than opening parentheses to the right mean the operator lies inside
                // a pair. In "(1+2)*3" the "+" has depth 1 and is passed over, and the "*" has
                // depth 0 and splits.
                if (depth > 0) continue;
                return "(" + op + " " + Operand(t.substr(0, i)) + " " + Operand(t.substr(i + op.size())) +
                       ")";
            }
        }
        if (t[0] == '(') {
            // The last character is dropped without being looked at, so "(x)" becomes "x" and "(2"
            // becomes empty, which is 0.
            t = t.size() < 2 ? std::string() : t.substr(1, t.size() - 2);
            continue;
        }
        for (std::string name : kPrefixes) {
            // "rnd" alone is the random number handled below, while "rnd5" is the prefix form with
            // operand 5.
            if (t.rfind(name, 0) != 0 || (name == "rnd" && t.size() == 3)) continue;
            return "(" + name + " " + Operand(t.substr(name.size())) + ")";
        }
        if (t == "rnd" || t == "x" || t == "y" || t == "z") return t;
        if (t == "pi") return Value(3.14159265358979324);
        if (t == "e") return Value(2.71828182845904524);
        throw Undecodable{};
    }
}

std::string Dump(const FormulaNode& n) {
    // A null child means the operand is a constant held in the node itself.
    auto operand = [](const std::unique_ptr<FormulaNode>& child, double value) {
        return child ? Dump(*child) : Value(value);
    };
    switch (n.operation) {
    case FormulaOp::Number:
        return Value(n.leftValue);
    case FormulaOp::Random:
        return "rnd";
    case FormulaOp::VariableX:
        return "x";
    case FormulaOp::VariableY:
        return "y";
    case FormulaOp::VariableZ:
        return "z";
    default:
        break;
    }
    const auto index = static_cast<int>(n.operation);
    if (n.operation <= FormulaOp::Shr)
        return std::string("(") + kOperators[index - 1] + " " + operand(n.left, n.leftValue) + " " +
               operand(n.right, n.rightValue) + ")";
    return std::string("(") + kPrefixes[index - static_cast<int>(FormulaOp::Not)] + " " +
           operand(n.left, n.leftValue) + ")";
}

TEST(FormulaReference, CompilerAgreesWithTheLiteralSplittingRules) {
    const std::vector<std::string> pieces = {
        "(",   "(",   ")",    ")",    "+",   "-",      "-",   "*",    "/",  "^",   "<",   ">",   "=",
        "<>",  "x",   "y",    "1",    "2.5", "1e",     "e",   "3E-2", "or", "mod", "div", "and", "shl",
        "shr", "sin", "sinh", "sqrt", "sqr", "arcsin", "rnd", " ",    "pi", "not", "fac", "0",   "7",
    };
    // The fixed seed and the plain modulo give the same formulas with any standard library, which
    // the standard distributions would not promise.
    std::mt19937 random(20240601);
    int compiled = 0;
    for (int round = 0; round < 20000; ++round) {
        std::string formula;
        const int count = 1 + static_cast<int>(random() % 14);
        for (int i = 0; i < count; ++i)
            formula += pieces[random() % pieces.size()];

        // Stays empty when the rules refuse the text, so it can equal neither a dumped tree nor an
        // accepted formula's result.
        std::optional<std::string> expected;
        try {
            expected = Reference(formula);
        } catch (const Undecodable&) {
        }
        try {
            const std::string actual = Dump(*bq::CompileFormula(formula));
            EXPECT_EQ(expected, actual) << '"' << formula << '"';
            ++compiled;
        } catch (const bq::FormulaError& e) {
            EXPECT_EQ(e.kind(), bq::FormulaErrorKind::Undecodable) << formula;
            EXPECT_EQ(expected, std::nullopt) << '"' << formula << '"';
        }
    }
    // Without this floor the test would also pass if nearly every formula were refused by both
    // sides.
    EXPECT_GT(compiled, 3000) << "the random formulas should often be valid";
}

} // namespace

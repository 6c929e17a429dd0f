// Values of formulas: the operation tables, extended precision rounded once
// per node, evaluation errors and arithmetic faults.
#include "core/formula/Formula.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <numbers>
#include <set>
#include <string>

namespace {

using bq::CompileFormula;
using bq::EvaluateFormula;
using bq::FormulaError;
using bq::FormulaErrorKind;

// Compiles afresh on every call, and the tree lives until the return expression ends. Errors from
// compiling and from evaluating both leave as FormulaError, so a test that cares which stage
// failed must call the two functions itself. Variables left out are 0.
double Eval(const std::string& formula, double x = 0, double y = 0, double z = 0) {
    return EvaluateFormula(*CompileFormula(formula), x, y, z);
}

struct ValueCase {
    const char* formula;
    double expected;
};

// Results that must come out exactly.
TEST(FormulaEvaluate, ExactResults) {
    // Integer operations first cut their operands to whole numbers: 7.9 div 2.9 is 7 div 2 = 3,
    // and succ5.9 is 5 + 1 = 6. Halves round to the even neighbour, so round2.5 is 2 and round3.5
    // is 4. Shifts work on 64 bits and give 0 for counts of 64 or below zero. Dividing -2^63 by -1
    // must give 2^63, which a signed 64-bit integer cannot hold, so that case needs care in any
    // change to div.
    const ValueCase cases[] = {
        {"", 0},
        {"   ", 0},
        {"0", 0},
        {"1+2*3", 7},
        {"(1+2)*3", 9},
        {"2*(3+4)", 14},
        {"8/2/2", 2},
        {"2^3^2", 64}, // (2^3)^2, through a logarithm and an exponential yet exact
        {"2^10", 1024},
        {"10^15", 1e15},
        {"(-2)^3", -8},
        {"(-2)^2", 4},
        {"(-0.5)^(-2)", 4},
        {"0^0", 0},
        {"0^(-1)", 0}, // a zero base gives 0 whatever the exponent
        {"2^(-1)", 0.5},
        {"2^-1", 0}, // (2^0) - 1
        {"7 mod 3", 1},
        {"-7 mod 3", -1}, // 0 - (7 mod 3)
        {"(-7) mod 3", -1},
        {"7 mod (-3)", 1},
        {"7 div 2", 3},
        {"(-7) div 2", -3},
        {"7.9 div 2.9", 3},
        {"5 and 3", 1},
        {"5 or 3", 7},
        {"5 eor 3", 6},
        {"e or 1", 1},
        {"1 shl 4", 16},
        {"1 shl 63", -0x1p63},
        {"1 shl 64", 0},
        {"1 shl (-1)", 0},
        {"(-1) shr 60", 15}, // logical shift
        {"(-1) shr 0", -1},
        {"256 shr 4", 16},
        {"1 shr 64", 0},
        {"(1 shl 63) div (-1)", 0x1p63},
        {"(1 shl 63) mod (-1)", 0},
        {"not 0", -1},
        {"not (-1)", 0},
        {"3 > 2", 1},
        {"2 > 3", 0},
        {"2 >= 2", 1},
        {"1 <= 0", 0},
        {"1 < 2", 1},
        {"2 <> 2", 0},
        {"3 = 3", 1},
        {"1 + (2 = 2)", 2},
        {"2>1=0", 1},         // 2 > (1 = 0)
        {"8 mod 5 div 2", 0}, // 8 mod (5 div 2)
        {"fac5", 120},
        {"fac0", 1},
        {"fac0.5", 1},
        {"fac20", 2432902008176640000.0},
        {"sqrt4", 2},
        {"sqr3", 9},
        {"sinc0", 1},
        {"sin0", 0},
        {"cos0", 1},
        {"sinh0", 0},
        {"cosh0", 1},
        {"tanh1000", 1},
        {"arcsinh0", 0},
        {"arccosh1", 0},
        {"arctanh0", 0},
        {"arccos1", 0},
        {"heavy0", 0},
        {"heavy0.1", 1},
        {"heavy(-1)", 0},
        {"sgn(-3)", -1},
        {"sgn0", 0},
        {"sgn0.25", 1},
        {"frac2.75", 0.75},
        {"frac(-1.5)", -0.5},
        {"exp0", 1},
        {"abs(-2)", 2},
        {"trunc(-2.7)", -2},
        {"int2.7", 2},
        {"int(-2.7)", -2},
        {"ln1", 0},
        {"odd3", 1},
        {"odd(-3)", 1},
        {"odd4", 0},
        {"pred5", 4},
        {"succ5.9", 6},
        {"round2.5", 2},
        {"round3.5", 4},
        {"round(-2.5)", -2},
        {"round2.4", 2},
        {"round2.6", 3},
        {"round(-0.5)", 0},
        {"rnd0", 0},
        {"rnd1", 0},
        {"rnd(-5)", 0},
        {"1e-5", 1e-5},
        {"2*1e5", 2e5},
        {"1e-400", 0}, // underflows to zero, no fault
        {"sqrt(x^2+y^2)", 5},
    };
    for (const auto& c : cases) {
        // An error is caught for each row, so one failing formula does not hide the results of the
        // rows after it.
        try {
            // x = 3 and y = 4 matter only to the last row, where sqrt(9 + 16) is 5.
            EXPECT_EQ(Eval(c.formula, 3, 4), c.expected) << c.formula;
        } catch (const FormulaError& e) {
            ADD_FAILURE() << c.formula << ": " << e.what();
        }
    }
}

TEST(FormulaEvaluate, TranscendentalResults) {
    // Some rows guard the choice of formula. For arcsinh(0-1e10) the textbook ln(x + sqrt(x^2 +
    // 1)) would cancel to the logarithm of 0. arccot(-1) is 3*pi/4 and not -pi/4, so results lie
    // between 0 and pi. arccoth2 is ln((2+1)/(2-1))/2 = ln(3)/2.
    const ValueCase cases[] = {
        {"sin1", std::sin(1.0)},
        {"sin(x+1)", std::sin(1.0)},
        {"cos1", std::cos(1.0)},
        {"tan1", std::tan(1.0)},
        {"cot1", 1 / std::tan(1.0)},
        {"sinc2", std::sin(2.0) / 2},
        {"sinh1", std::sinh(1.0)},
        {"cosh1", std::cosh(1.0)},
        {"tanh1", std::tanh(1.0)},
        {"coth1", 1 / std::tanh(1.0)},
        {"arcsinh1", std::asinh(1.0)},
        {"arcsinh(0-1e10)", std::asinh(-1e10)},
        {"arccosh2", std::acosh(2.0)},
        {"arctanh0.5", std::atanh(0.5)},
        {"arccoth2", std::log(3.0) / 2},
        {"arccoth1e10", 1e-10},
        {"arcsin0.5", std::asin(0.5)},
        {"arccos0.5", std::acos(0.5)},
        {"arctan1", std::numbers::pi / 4},
        {"arccot1", std::numbers::pi / 4},
        {"arccot(-1)", 3 * std::numbers::pi / 4},
        {"exp1", std::numbers::e},
        {"ln(e)", 1},
        {"ln10", std::log(10.0)},
        {"sqrt2", std::sqrt(2.0)},
        {"1.5^2.5", std::pow(1.5, 2.5)},
    };
    // The comparison allows 4 units in the last place, since the expected values come from the
    // double library functions and may be rounded differently from the formula's own result.
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(Eval(c.formula), c.expected) << c.formula;
}

// Exact equality is intended here, unlike in the table above. arccot0 also rules out computing
// arctan(1/x) without a special case, as that would divide by zero.
TEST(FormulaEvaluate, ConstantsAndBoundaryAnglesAreTheNearestDoubles) {
    EXPECT_EQ(Eval("pi"), std::numbers::pi);
    EXPECT_EQ(Eval("e"), std::numbers::e);
    EXPECT_EQ(Eval("arcsin(1)"), std::numbers::pi / 2);
    EXPECT_EQ(Eval("arcsin(-1)"), -std::numbers::pi / 2);
    EXPECT_EQ(Eval("arccot0"), std::numbers::pi / 2);
    EXPECT_EQ(Eval("arccos(-1)"), std::numbers::pi);
}

TEST(FormulaEvaluate, VariablesAndTheShorterForms) {
    // The weights 1, 10 and 100 show which variable reached which place: 1 + 20 + 300 = 321.
    // Leaving out z gives 21 and leaving out y as well gives 1, so omitted variables count as 0.
    auto root = CompileFormula("x + 10*y + 100*z");
    EXPECT_EQ(EvaluateFormula(*root, 1, 2, 3), 321);
    EXPECT_EQ(EvaluateFormula(*root, 1, 2), 21);
    EXPECT_EQ(EvaluateFormula(*root, 1), 1);
    // x*-1 is (x*0) - 1 whatever x is.
    auto minusOne = CompileFormula("x*-1");
    for (double x : {0.0, 5.0, -3.5, 1e300})
        EXPECT_EQ(EvaluateFormula(*minusOne, x), -1) << x;
}

// One compiled tree is evaluated again and again, so the numbers must be drawn during evaluation
// and not fixed when compiling. The bare name gives a fraction in 0 <= v < 1; with an argument it
// gives a whole number.
TEST(FormulaEvaluate, RandomNumbers) {
    auto fraction = CompileFormula("rnd");
    std::set<double> seen;
    for (int i = 0; i < 200; ++i) {
        const double v = EvaluateFormula(*fraction, 0);
        EXPECT_GE(v, 0);
        EXPECT_LT(v, 1);
        seen.insert(v);
    }
    // A few repeats among the 200 draws are tolerated, so a chance collision does not fail the
    // test.
    EXPECT_GT(seen.size(), 190u) << "a new number at each evaluation";

    auto integer = CompileFormula("rnd10");
    std::set<double> digits;
    for (int i = 0; i < 2000; ++i) {
        const double v = EvaluateFormula(*integer, 0);
        EXPECT_EQ(v, std::trunc(v));
        digits.insert(v);
    }
    // The set must hold exactly 0 to 9: the argument 10 itself is excluded. If the digits are
    // evenly spread, the chance that 2000 draws miss a given one is 0.9^2000, which is negligible.
    EXPECT_EQ(digits, (std::set<double>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

struct FaultCase {
    const char* formula;
    FormulaErrorKind kind;
};

TEST(FormulaEvaluate, FaultsEndTheEvaluationWithANamedError) {
    // The kind depends on where the fault arises. 5 mod 0.5 divides by zero because 0.5 is cut to
    // 0, while fac(-0.5) fails although cutting would give 0, so the sign is tested first. 1/1e999
    // is an overflow, not 1/infinity = 0, because the constant itself is refused. trunc1e19
    // exceeds the signed 64-bit limit of about 9.22e18.
    const FaultCase cases[] = {
        {"(-8)^(1/3)", FormulaErrorKind::Power},        {"(-2)^0.5", FormulaErrorKind::Power},
        {"fac(-1)", FormulaErrorKind::Factorial},       {"fac(-0.5)", FormulaErrorKind::Factorial},
        {"1/0", FormulaErrorKind::DivisionByZero},      {"0/0", FormulaErrorKind::DivisionByZero},
        {"5 div 0", FormulaErrorKind::DivisionByZero},  {"5 mod 0.5", FormulaErrorKind::DivisionByZero},
        {"7 mod -3", FormulaErrorKind::DivisionByZero}, // (7 mod 0) - 3
        {"cot0", FormulaErrorKind::DivisionByZero},     {"coth0", FormulaErrorKind::DivisionByZero},
        {"sqrt(-1)", FormulaErrorKind::Domain},         {"ln0", FormulaErrorKind::Domain},
        {"ln(-1)", FormulaErrorKind::Domain},           {"arcsin1.5", FormulaErrorKind::Domain},
        {"arccos(-2)", FormulaErrorKind::Domain},       {"arccosh0.5", FormulaErrorKind::Domain},
        {"arccosh(-2)", FormulaErrorKind::Domain},      {"arctanh1", FormulaErrorKind::Domain},
        {"arccoth1", FormulaErrorKind::Domain},         {"arccoth0.5", FormulaErrorKind::Domain},
        {"10^400", FormulaErrorKind::Overflow},         {"exp1000", FormulaErrorKind::Overflow},
        {"sinh1000", FormulaErrorKind::Overflow},       {"fac171", FormulaErrorKind::Overflow},
        {"fac1e300", FormulaErrorKind::Overflow},       {"sqr1e200", FormulaErrorKind::Overflow},
        {"1e308*10", FormulaErrorKind::Overflow},       {"1e308+1e308", FormulaErrorKind::Overflow},
        {"1e999", FormulaErrorKind::Overflow},          {"1/1e999", FormulaErrorKind::Overflow},
        {"trunc1e19", FormulaErrorKind::IntegerRange},  {"1e19 and 1", FormulaErrorKind::IntegerRange},
        {"not 1e300", FormulaErrorKind::IntegerRange},
    };
    for (const auto& c : cases) {
        // Compiling stays outside the try block: each formula, even 1e999, must compile and fail
        // only when evaluated. A compile error here would end the test instead of passing for the
        // expected fault.
        auto root = CompileFormula(c.formula);
        try {
            const double v = EvaluateFormula(*root, 0);
            ADD_FAILURE() << c.formula << " gave " << v;
        } catch (const FormulaError& e) {
            EXPECT_EQ(e.kind(), c.kind) << c.formula << ": " << e.what();
            EXPECT_FALSE(std::string(e.what()).empty());
        }
    }
    // tgamma(n) is (n-1)!, so tgamma(171) is 170!, about 7.3e306. The next factorial, about
    // 1.2e309, is above the largest double of about 1.8e308, which is why fac171 is in the table.
    EXPECT_DOUBLE_EQ(Eval("fac170"), std::tgamma(171.0)) << "the largest factorial still fits";
}

// The message is compared in full because callers may show it as it stands; a formula that
// evaluates without an error fails the test too.
void ExpectMessage(const std::string& formula, const char* message) {
    try {
        Eval(formula);
        ADD_FAILURE() << formula << " evaluated";
    } catch (const FormulaError& e) {
        EXPECT_STREQ(e.what(), message) << formula;
    }
}

// Domain errors name the function that refused its argument, while the other kinds have fixed
// texts.
TEST(FormulaEvaluate, ErrorMessagesKeepTheirBlanks) {
    ExpectMessage("(-8)^(1/3)", " Немогу вычислить x^y ");
    ExpectMessage("fac(-1)", " Немогу вычислить факториал ");
    ExpectMessage("1/0", " Деление на ноль ");
    ExpectMessage("10^400", " Переполнение ");
    ExpectMessage("sqrt(-1)", " Немогу вычислить sqrt: аргумент вне области определения ");
    ExpectMessage("ln0", " Немогу вычислить ln: аргумент вне области определения ");
    ExpectMessage("arcsin2", " Немогу вычислить arcsin: аргумент вне области определения ");
}

TEST(FormulaEvaluate, BothOperandsAreEvaluatedLeftFirst) {
    // No short-circuit: the faulty right operand is reached even though the left is 0.
    EXPECT_THROW(Eval("0*(1/0)"), FormulaError);
    // Both operands would fail, each with its own kind, so the kind reported reveals which was
    // evaluated first.
    try {
        Eval("fac(-1) + 1/0");
        ADD_FAILURE();
    } catch (const FormulaError& e) {
        EXPECT_EQ(e.kind(), FormulaErrorKind::Factorial) << "the left operand fails first";
    }
}

// A fault must leave nothing behind in the tree, so that one compiled formula can be evaluated
// over many points, some of them outside its domain.
TEST(FormulaEvaluate, AnErrorLeavesTheTreeUsable) {
    auto root = CompileFormula("1/x");
    EXPECT_THROW(EvaluateFormula(*root, 0), FormulaError);
    EXPECT_EQ(EvaluateFormula(*root, 2), 0.5);
    // Plain arithmetic would give 1/infinity = 0, but an infinite variable is refused with an
    // error.
    EXPECT_THROW(EvaluateFormula(*root, std::numeric_limits<double>::infinity()), FormulaError);
    EXPECT_EQ(EvaluateFormula(*root, 4), 0.25);
}

TEST(FormulaEvaluate, HandBuiltTreesOfAnyDepthAreRefusedAndFreed) {
    // A left-leaning chain far deeper than any compiled formula: evaluation
    // refuses it and destruction does not recurse.
    auto root = std::make_unique<bq::FormulaNode>();
    bq::FormulaNode* tip = root.get();
    // Each step turns the current tip into "left + 1" and hangs a new node on its left. The raw
    // pointer stays valid because every new node is owned by its parent, and root owns the whole
    // chain.
    for (int i = 0; i < 500000; ++i) {
        tip->operation = bq::FormulaOp::Add;
        tip->rightValue = 1;
        tip->left = std::make_unique<bq::FormulaNode>();
        tip = tip->left.get();
    }
    try {
        // The chain never went through CompileFormula, so its depth limit has not been applied;
        // evaluation has to enforce a limit itself.
        EvaluateFormula(*root, 0);
        ADD_FAILURE();
    } catch (const FormulaError& e) {
        EXPECT_EQ(e.kind(), FormulaErrorKind::TooComplex);
    }
    // A refused tree still belongs to the caller and is released like any other. Freeing it by
    // nested destructor calls would need 500000 stack frames, so the children have to be unlinked
    // in a loop.
    bq::ReleaseFormula(root);
    EXPECT_EQ(root, nullptr);
}

} // namespace

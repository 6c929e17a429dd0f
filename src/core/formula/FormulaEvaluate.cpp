// The formula evaluator. Every operation computes in long double (extended
// precision on x86) and rounds to double once, at its node, so results such
// as 2^3^2 = 64 come out exact.
#include "core/formula/Formula.h"

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace bq {

FormulaNode::~FormulaNode() {
    // Unlink the subtrees onto an explicit stack so that destroying a very
    // deep tree never recurses.
    std::vector<std::unique_ptr<FormulaNode>> pending;
    if (left) pending.push_back(std::move(left));
    if (right) pending.push_back(std::move(right));
    while (!pending.empty()) {
        std::unique_ptr<FormulaNode> node = std::move(pending.back());
        pending.pop_back();
        if (node->left) pending.push_back(std::move(node->left));
        if (node->right) pending.push_back(std::move(node->right));
    }
}

namespace {

using Real = long double;

struct Variables {
    double x, y, z;
};

[[noreturn]] void Fail(FormulaErrorKind kind, const std::string& message) {
    throw FormulaError(kind, message);
}

[[noreturn]] void DivisionByZero() {
    Fail(FormulaErrorKind::DivisionByZero, " Деление на ноль ");
}

[[noreturn]] void OutsideDomain(const char* function) {
    Fail(FormulaErrorKind::Domain,
         std::string(" Немогу вычислить ") + function + ": аргумент вне области определения ");
}

[[noreturn]] void Overflow() {
    Fail(FormulaErrorKind::Overflow, " Переполнение ");
}

// The single rounding of a node's result; an infinite one is an overflow.
double Finish(Real r) {
    const double d = static_cast<double>(r);
    if (!std::isfinite(d)) Overflow();
    return d;
}

// n(a): truncation toward zero to a signed 64-bit integer.
std::int64_t ToInteger(double a) {
    const double t = std::trunc(a);
    if (!(t >= -0x1p63 && t < 0x1p63))
        Fail(FormulaErrorKind::IntegerRange, " Число вне диапазона 64-разрядных целых ");
    return static_cast<std::int64_t>(t);
}

std::mt19937_64& RandomEngine() {
    thread_local std::mt19937_64 engine{std::random_device{}()};
    return engine;
}

// A uniform number in [0, 1): 53 random bits, never 1.
double RandomFraction() {
    return static_cast<double>(RandomEngine()() >> 11) * 0x1p-53;
}

double RandomInteger(std::int64_t n) {
    if (n <= 0) return 0; // nothing to draw from
    std::uniform_int_distribution<std::int64_t> pick(0, n - 1);
    return static_cast<double>(pick(RandomEngine()));
}

Real Power(double base, double exponent) {
    if (base == 0) return 0;
    if (base > 0) return std::pow(static_cast<Real>(base), static_cast<Real>(exponent));
    if (exponent != std::trunc(exponent)) Fail(FormulaErrorKind::Power, " Немогу вычислить x^y ");
    const Real magnitude = std::pow(-static_cast<Real>(base), static_cast<Real>(exponent));
    // Every double beyond 2^53 is even, so fmod decides the parity even where n() would not fit.
    return std::fmod(exponent, 2.0) != 0 ? -magnitude : magnitude;
}

Real Factorial(double a) {
    if (a < 0) Fail(FormulaErrorKind::Factorial, " Немогу вычислить факториал ");
    if (a >= 171) Overflow(); // 171! is beyond the double range
    double product = 1;
    for (std::int64_t k = 2, n = ToInteger(a); k <= n; ++k)
        product *= static_cast<double>(k);
    return product;
}

// Halves go to the even neighbour, whatever the floating-point rounding mode.
Real RoundHalfEven(double a) {
    const double below = std::floor(a);
    const double rest = a - below;
    if (rest < 0.5) return below;
    if (rest > 0.5) return below + 1.0L;
    return std::fmod(below, 2.0) == 0 ? below : below + 1.0L;
}

Real Boolean(bool b) {
    return b ? 1 : 0;
}

double Apply(FormulaOp op, double a, double b, const Variables& v) {
    const Real la = a, lb = b;
    switch (op) {
    case FormulaOp::Number:
        return Finish(la);

    case FormulaOp::NotEqual:
        return Boolean(a != b);
    case FormulaOp::LessEqual:
        return Boolean(a <= b);
    case FormulaOp::GreaterEqual:
        return Boolean(a >= b);
    case FormulaOp::Greater:
        return Boolean(a > b);
    case FormulaOp::Less:
        return Boolean(a < b);
    case FormulaOp::Equal:
        return Boolean(a == b);
    case FormulaOp::Add:
        return Finish(la + lb);
    case FormulaOp::Subtract:
        return Finish(la - lb);
    case FormulaOp::Eor:
        return Finish(static_cast<Real>(ToInteger(a) ^ ToInteger(b)));
    case FormulaOp::Or:
        return Finish(static_cast<Real>(ToInteger(a) | ToInteger(b)));
    case FormulaOp::Multiply:
        return Finish(la * lb);
    case FormulaOp::Divide:
        if (b == 0) DivisionByZero();
        return Finish(la / lb);
    case FormulaOp::And:
        return Finish(static_cast<Real>(ToInteger(a) & ToInteger(b)));
    case FormulaOp::Mod: {
        const std::int64_t n = ToInteger(a), d = ToInteger(b);
        if (d == 0) DivisionByZero();
        if (d == -1) return 0; // also INT64_MIN mod -1, which the hardware traps on
        return Finish(static_cast<Real>(n % d));
    }
    case FormulaOp::Div: {
        const std::int64_t n = ToInteger(a), d = ToInteger(b);
        if (d == 0) DivisionByZero();
        if (d == -1) return Finish(-static_cast<Real>(n)); // -INT64_MIN does not fit 64 bits
        return Finish(static_cast<Real>(n / d));
    }
    case FormulaOp::Power:
        return Finish(Power(a, b));
    case FormulaOp::Shl:
    case FormulaOp::Shr: {
        // Counts outside 0..63 (negative ones too) shift every bit out.
        const std::uint64_t bits = static_cast<std::uint64_t>(ToInteger(a));
        const std::int64_t count = ToInteger(b);
        if (count < 0 || count >= 64) return 0;
        const std::uint64_t r = op == FormulaOp::Shl ? bits << count : bits >> count;
        return Finish(static_cast<Real>(static_cast<std::int64_t>(r)));
    }

    case FormulaOp::Not:
        return Finish(static_cast<Real>(~ToInteger(a)));
    case FormulaOp::Sinc:
        return a == 0 ? 1 : Finish(std::sin(la) / la);
    case FormulaOp::Sinh:
        return Finish(std::sinh(la));
    case FormulaOp::Cosh:
        return Finish(std::cosh(la));
    case FormulaOp::Tanh:
        return Finish(std::tanh(la));
    case FormulaOp::Coth: {
        const Real t = std::tanh(la);
        if (t == 0) DivisionByZero();
        return Finish(1 / t);
    }
    case FormulaOp::Sin:
        return Finish(std::sin(la));
    case FormulaOp::Cos:
        return Finish(std::cos(la));
    case FormulaOp::Tan: {
        const Real c = std::cos(la);
        if (c == 0) DivisionByZero();
        return Finish(std::sin(la) / c);
    }
    case FormulaOp::Cot: {
        const Real s = std::sin(la);
        if (s == 0) DivisionByZero();
        return Finish(std::cos(la) / s);
    }
    case FormulaOp::Sqrt:
        if (a < 0) OutsideDomain("sqrt");
        return Finish(std::sqrt(la));
    case FormulaOp::Sqr:
        return Finish(la * la);
    case FormulaOp::ArcSinh:
        return Finish(std::asinh(la));
    case FormulaOp::ArcCosh:
        if (!(a >= 1)) OutsideDomain("arccosh");
        return Finish(std::acosh(la));
    case FormulaOp::ArcTanh:
        if (!(std::fabs(a) < 1)) OutsideDomain("arctanh");
        return Finish(std::atanh(la));
    case FormulaOp::ArcCoth:
        // arccoth a = arctanh(1/a), which keeps its precision for large a.
        if (!(std::fabs(a) > 1)) OutsideDomain("arccoth");
        return Finish(std::atanh(1 / la));
    case FormulaOp::ArcSin:
        if (!(std::fabs(a) <= 1)) OutsideDomain("arcsin");
        return Finish(std::asin(la));
    case FormulaOp::ArcCos:
        if (!(std::fabs(a) <= 1)) OutsideDomain("arccos");
        return Finish(std::acos(la));
    case FormulaOp::ArcTan:
        return Finish(std::atan(la));
    // pi/2 - arctan a, written so that it keeps its precision for large a.
    case FormulaOp::ArcCot:
        return Finish(std::atan2(1.0L, la));
    case FormulaOp::Heavy:
        return Boolean(a > 0);
    case FormulaOp::Sgn:
        return a > 0 ? 1 : a < 0 ? -1 : 0;
    case FormulaOp::Frac:
        return Finish(la - std::trunc(la));
    case FormulaOp::Exp:
        return Finish(std::exp(la));
    case FormulaOp::Abs:
        return Finish(std::fabs(la));
    case FormulaOp::Trunc:
        return Finish(static_cast<Real>(ToInteger(a)));
    case FormulaOp::Ln:
        if (!(a > 0)) OutsideDomain("ln");
        return Finish(std::log(la));
    case FormulaOp::Odd:
        return Boolean(ToInteger(a) % 2 != 0);
    case FormulaOp::Pred:
        return Finish(static_cast<Real>(ToInteger(a)) - 1);
    case FormulaOp::Succ:
        return Finish(static_cast<Real>(ToInteger(a)) + 1);
    case FormulaOp::Round:
        return Finish(RoundHalfEven(a));
    case FormulaOp::Int:
        return Finish(std::trunc(la));
    case FormulaOp::Fac:
        return Finish(Factorial(a));
    case FormulaOp::RandomInt:
        return RandomInteger(ToInteger(a));

    case FormulaOp::Random:
        return RandomFraction();
    case FormulaOp::VariableX:
        return Finish(v.x);
    case FormulaOp::VariableY:
        return Finish(v.y);
    case FormulaOp::VariableZ:
        return Finish(v.z);
    }
    Fail(FormulaErrorKind::Undecodable, " ВНИМАНИЕ : НЕДЕКОДИРУЕМАЯ ФОРМУЛА ");
}

double Evaluate(const FormulaNode& node, const Variables& v, int depth) {
    // Compiled trees are never this deep; this guards trees built by hand.
    if (depth > kMaxFormulaDepth)
        throw FormulaError(FormulaErrorKind::TooComplex, " ВНИМАНИЕ : СЛИШКОМ СЛОЖНАЯ ФОРМУЛА ");
    const double a = node.left ? Evaluate(*node.left, v, depth + 1) : node.leftValue;
    const double b = node.right ? Evaluate(*node.right, v, depth + 1) : node.rightValue;
    // A literal beyond the double range reaches an operation only through a value field.
    if (!std::isfinite(a) || !std::isfinite(b)) Overflow();
    return Apply(node.operation, a, b, v);
}

} // namespace

double EvaluateFormula(const FormulaNode& root, double x, double y, double z) {
    return Evaluate(root, Variables{x, y, z}, 1);
}

} // namespace bq

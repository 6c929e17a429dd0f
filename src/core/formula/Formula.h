#pragma once
// The formula calculator: a formula such as sqrt(x^2+y^2) is compiled into a
// binary tree of FormulaNode records by repeated splitting of its text, then
// evaluated for values of the variables x, y and z.
//
// Error texts are UTF-8, ready for a message box; a FormulaError's what() is
// the whole message.
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace bq {

// What a node computes. Binary operators are listed in the order the compiler
// tries them (first = loosest), prefix functions in the order their names are
// tested.
enum class FormulaOp : std::uint8_t {
    Number, // the left value itself
    // binary operators
    NotEqual,     // <>
    LessEqual,    // <=
    GreaterEqual, // >=
    Greater,      // >
    Less,         // <
    Equal,        // =
    Add,          // +
    Subtract,     // -
    Eor,          // eor
    Or,           // or
    Multiply,     // *
    Divide,       // /
    And,          // and
    Mod,          // mod
    Div,          // div
    Power,        // ^
    Shl,          // shl
    Shr,          // shr
    // prefix functions of the left operand
    Not,
    Sinc,
    Sinh,
    Cosh,
    Tanh,
    Coth,
    Sin,
    Cos,
    Tan,
    Cot,
    Sqrt,
    Sqr,
    ArcSinh,
    ArcCosh,
    ArcTanh,
    ArcCoth,
    ArcSin,
    ArcCos,
    ArcTan,
    ArcCot,
    Heavy,
    Sgn,
    Frac,
    Exp,
    Abs,
    Trunc,
    Ln,
    Odd,
    Pred,
    Succ,
    Round,
    Int,
    Fac,
    RandomInt, // "rnd" followed by an argument: an integer from 0 to n-1
    // whole-text names without operands
    Random, // "rnd" alone: a number in [0, 1)
    VariableX,
    VariableY,
    VariableZ,
};

// One node of a compiled formula. A child, when present, takes the place of
// the matching value field.
struct FormulaNode {
    std::unique_ptr<FormulaNode> left;
    std::unique_ptr<FormulaNode> right;
    double leftValue = 0;
    double rightValue = 0;
    FormulaOp operation = FormulaOp::Number;

    FormulaNode() = default;
    FormulaNode(const FormulaNode&) = delete;
    FormulaNode& operator=(const FormulaNode&) = delete;
    // Frees the subtrees without recursion, children before parents, so a
    // tree of any depth can be released.
    ~FormulaNode();
};

enum class FormulaErrorKind {
    Undecodable,    // the text is not a formula
    TooComplex,     // nesting deeper than kMaxFormulaDepth
    Power,          // negative base with a non-integral exponent
    Factorial,      // negative factorial argument
    DivisionByZero, // "/", "div", "mod", tan, cot, coth
    Domain,         // argument outside a function's domain (sqrt, ln, arcsin, ...)
    Overflow,       // a result or an operand beyond the double range
    IntegerRange,   // an operand that does not fit a signed 64-bit integer
};

class FormulaError : public std::runtime_error {
public:
    FormulaError(FormulaErrorKind kind, const std::string& message)
        : std::runtime_error(message), kind_(kind) {}
    FormulaErrorKind kind() const noexcept { return kind_; }

private:
    FormulaErrorKind kind_;
};

// Parentheses and operator levels together may nest this deep; deeper formulas
// are refused with FormulaErrorKind::TooComplex instead of exhausting the stack.
inline constexpr int kMaxFormulaDepth = 1000;

// Compiles a formula; the caller owns the tree. Throws FormulaError
// (Undecodable or TooComplex); nothing is left behind then.
std::unique_ptr<FormulaNode> CompileFormula(std::string_view text);

// Frees a tree (children before parents) and leaves the pointer empty.
void ReleaseFormula(std::unique_ptr<FormulaNode>& root) noexcept;

// The formula's value for the given variables; the missing ones are 0.
// Throws FormulaError for an arithmetic fault; the tree stays usable.
double EvaluateFormula(const FormulaNode& root, double x, double y = 0, double z = 0);

// ---- helpers for the formula window

// A variable field in the user's notation: blanks around it are ignored, then
// an optional sign, digits with an optional fractional part after
// `decimalSeparator` (UTF-8), and an optional exponent ("e" or "E", optional
// sign, digits). Empty, malformed or out-of-range text gives nullopt.
std::optional<double> ParseFormulaVariable(std::string_view text, std::string_view decimalSeparator);

// The answer in the general format with up to 15 significant digits
// ("0.5", "1024", "1e+20"), `decimalSeparator` (UTF-8) in place of the full stop.
std::string FormatFormulaAnswer(double value, std::string_view decimalSeparator);

} // namespace bq

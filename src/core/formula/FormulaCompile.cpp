// The formula compiler. It does not tokenize: each step takes a text and
// either reads it as a number, splits it at the rightmost binary operator
// outside parentheses (operators tried loosest first), peels one pair of
// parentheses, strips a function name from the front, or recognises a name.
//
// All texts met during compilation are substrings of the formula with its
// blanks removed, so they are handled as index ranges, and a parenthesis
// balance of every suffix plus the positions of every operator token are
// computed once. Finding an operator then costs a binary search instead of a
// scan of the text, which keeps long and deeply nested formulas cheap.
#include "core/formula/Formula.h"
#include "core/formula/FormulaNumber.h"

#include <algorithm>
#include <array>
#include <limits>
#include <numbers>
#include <vector>

namespace bq {

namespace {

constexpr const char* kUndecodable = " ВНИМАНИЕ : НЕДЕКОДИРУЕМАЯ ФОРМУЛА ";
constexpr const char* kTooComplex = " ВНИМАНИЕ : СЛИШКОМ СЛОЖНАЯ ФОРМУЛА ";

struct NamedOp {
    std::string_view name;
    FormulaOp op;
};

// Try order: the first operator found outside parentheses becomes the node.
constexpr std::array<NamedOp, 18> kBinaryOperators{{
    {"<>", FormulaOp::NotEqual},
    {"<=", FormulaOp::LessEqual},
    {">=", FormulaOp::GreaterEqual},
    {">", FormulaOp::Greater},
    {"<", FormulaOp::Less},
    {"=", FormulaOp::Equal},
    {"+", FormulaOp::Add},
    {"-", FormulaOp::Subtract},
    {"eor", FormulaOp::Eor},
    {"or", FormulaOp::Or},
    {"*", FormulaOp::Multiply},
    {"/", FormulaOp::Divide},
    {"and", FormulaOp::And},
    {"mod", FormulaOp::Mod},
    {"div", FormulaOp::Div},
    {"^", FormulaOp::Power},
    {"shl", FormulaOp::Shl},
    {"shr", FormulaOp::Shr},
}};

// Test order: a longer name comes before the shorter names it begins with.
constexpr std::array<NamedOp, 34> kPrefixFunctions{{
    {"not", FormulaOp::Not},         {"sinc", FormulaOp::Sinc},       {"sinh", FormulaOp::Sinh},
    {"cosh", FormulaOp::Cosh},       {"tanh", FormulaOp::Tanh},       {"coth", FormulaOp::Coth},
    {"sin", FormulaOp::Sin},         {"cos", FormulaOp::Cos},         {"tan", FormulaOp::Tan},
    {"cot", FormulaOp::Cot},         {"sqrt", FormulaOp::Sqrt},       {"sqr", FormulaOp::Sqr},
    {"arcsinh", FormulaOp::ArcSinh}, {"arccosh", FormulaOp::ArcCosh}, {"arctanh", FormulaOp::ArcTanh},
    {"arccoth", FormulaOp::ArcCoth}, {"arcsin", FormulaOp::ArcSin},   {"arccos", FormulaOp::ArcCos},
    {"arctan", FormulaOp::ArcTan},   {"arccot", FormulaOp::ArcCot},   {"heavy", FormulaOp::Heavy},
    {"sgn", FormulaOp::Sgn},         {"frac", FormulaOp::Frac},       {"exp", FormulaOp::Exp},
    {"abs", FormulaOp::Abs},         {"trunc", FormulaOp::Trunc},     {"ln", FormulaOp::Ln},
    {"odd", FormulaOp::Odd},         {"pred", FormulaOp::Pred},       {"succ", FormulaOp::Succ},
    {"round", FormulaOp::Round},     {"int", FormulaOp::Int},         {"fac", FormulaOp::Fac},
    {"rnd", FormulaOp::RandomInt}, // only with an argument; alone it is the whole-text name
}};

constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();

class Compiler {
public:
    explicit Compiler(std::string_view formula) {
        text_.reserve(formula.size());
        for (char c : formula)
            if (c != ' ') text_ += c;
        if (text_.size() >= static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
            throw FormulaError(FormulaErrorKind::TooComplex, kTooComplex);

        balance_.assign(text_.size() + 1, 0);
        for (std::size_t k = text_.size(); k-- > 0;)
            balance_[k] = balance_[k + 1] + (text_[k] == ')') - (text_[k] == '(');

        const std::string_view t = text_;
        for (std::size_t i = 0; i < t.size(); ++i)
            for (std::size_t k = 0; k < kBinaryOperators.size(); ++k)
                if (t.substr(i).starts_with(kBinaryOperators[k].name)) occurrences_[k].push_back(i);
    }

    std::unique_ptr<FormulaNode> Root() { return Build(0, text_.size(), 1); }

private:
    std::string text_;                  // the formula without blanks
    std::vector<std::int32_t> balance_; // count of ')' minus count of '(' in text_[k..]
    std::array<std::vector<std::size_t>, kBinaryOperators.size()> occurrences_; // token starts, ascending

    std::string_view Text(std::size_t s, std::size_t e) const {
        return std::string_view(text_).substr(s, e - s);
    }

    // The rightmost start of operator k within [s, e) that is not inside
    // parentheses: the text after its first character must not close more
    // parentheses than it opens.
    std::size_t FindOperator(std::size_t k, std::size_t s, std::size_t e) const {
        const std::size_t len = kBinaryOperators[k].name.size();
        if (e - s < len) return kNone;
        const auto& occ = occurrences_[k];
        for (auto it = std::upper_bound(occ.begin(), occ.end(), e - len); it != occ.begin();) {
            const std::size_t i = *--it;
            if (i < s) break;
            if (balance_[i + 1] <= balance_[e]) return i;
        }
        return kNone;
    }

    // One operand of a node: nothing (0), a number in the value field, or a subtree.
    void SetOperand(std::unique_ptr<FormulaNode>& child, double& value, std::size_t s, std::size_t e,
                    int depth) {
        if (s == e) return;
        if (formula_detail::ParseDecimal(Text(s, e), ".", value)) return;
        child = Build(s, e, depth + 1);
    }

    std::unique_ptr<FormulaNode> Build(std::size_t s, std::size_t e, int depth) {
        auto node = std::make_unique<FormulaNode>();
        for (;; ++depth) {
            if (depth > kMaxFormulaDepth) throw FormulaError(FormulaErrorKind::TooComplex, kTooComplex);
            const std::string_view t = Text(s, e);
            if (t.empty()) return node; // the number 0
            if (formula_detail::ParseDecimal(t, ".", node->leftValue)) return node;

            for (std::size_t k = 0; k < kBinaryOperators.size(); ++k) {
                const std::size_t at = FindOperator(k, s, e);
                if (at == kNone) continue;
                node->operation = kBinaryOperators[k].op;
                SetOperand(node->left, node->leftValue, s, at, depth);
                SetOperand(node->right, node->rightValue, at + kBinaryOperators[k].name.size(), e, depth);
                return node;
            }

            if (t.front() == '(') {
                // Drop the first and the last character, whatever the last one is.
                if (e - s < 2)
                    s = e;
                else
                    ++s, --e;
                continue;
            }

            for (const NamedOp& f : kPrefixFunctions) {
                if (!t.starts_with(f.name)) continue;
                if (f.op == FormulaOp::RandomInt && t.size() == f.name.size()) continue;
                node->operation = f.op;
                SetOperand(node->left, node->leftValue, s + f.name.size(), e, depth);
                return node;
            }

            if (t == "rnd")
                node->operation = FormulaOp::Random;
            else if (t == "x")
                node->operation = FormulaOp::VariableX;
            else if (t == "y")
                node->operation = FormulaOp::VariableY;
            else if (t == "z")
                node->operation = FormulaOp::VariableZ;
            else if (t == "pi")
                node->leftValue = std::numbers::pi;
            else if (t == "e")
                node->leftValue = std::numbers::e;
            else
                throw FormulaError(FormulaErrorKind::Undecodable, kUndecodable);
            return node;
        }
    }
};

} // namespace

std::unique_ptr<FormulaNode> CompileFormula(std::string_view text) {
    return Compiler(text).Root();
}

void ReleaseFormula(std::unique_ptr<FormulaNode>& root) noexcept {
    root.reset();
}

} // namespace bq

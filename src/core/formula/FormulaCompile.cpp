// The formula compiler. It does not tokenize: each step takes a text and
// either reads it as a number, splits it at the rightmost binary operator
// outside parentheses (operators tried loosest first), peels one pair of
// parentheses, strips a function name from the front, or recognises a name.
//
// All texts met during compilation are substrings of the formula with its
// blanks removed, so they are handled as index ranges. The parenthesis balance
// of every suffix and the positions of every operator token are computed once,
// with a min-tree over the balances after each token; finding the rightmost
// operator outside parentheses is then a logarithmic search, not a scan, which
// keeps long and deeply nested formulas cheap.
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

// The starts of one operator's token in the formula, ascending, and for each the
// parenthesis balance of the text after its first character, in a min-tree so
// that the rightmost start whose balance is at most a bound is found in
// logarithmic time.
class TokenIndex {
public:
    void Add(std::size_t start, std::int32_t balanceAfter) {
        starts_.push_back(start);
        balances_.push_back(balanceAfter);
    }

    void Seal() {
        leaves_ = 1;
        while (leaves_ < balances_.size())
            leaves_ *= 2;
        tree_.assign(2 * leaves_, std::numeric_limits<std::int32_t>::max());
        std::copy(balances_.begin(), balances_.end(), tree_.begin() + static_cast<std::ptrdiff_t>(leaves_));
        for (std::size_t n = leaves_ - 1; n > 0; --n)
            tree_[n] = std::min(tree_[2 * n], tree_[2 * n + 1]);
        balances_ = {};
    }

    // The rightmost start in [first, last] whose balance is at most `bound`.
    std::size_t Rightmost(std::size_t first, std::size_t last, std::int32_t bound) const {
        const auto lo = std::lower_bound(starts_.begin(), starts_.end(), first) - starts_.begin();
        const auto hi = std::upper_bound(starts_.begin(), starts_.end(), last) - starts_.begin();
        if (lo >= hi) return kNone;
        const std::size_t j =
            Search(1, 0, leaves_ - 1, static_cast<std::size_t>(lo), static_cast<std::size_t>(hi - 1), bound);
        return j == kNone ? kNone : starts_[j];
    }

private:
    std::vector<std::size_t> starts_;
    std::vector<std::int32_t> balances_; // until sealed into tree_
    std::vector<std::int32_t> tree_;     // tree_[1] is the root, leaves from tree_[leaves_]
    std::size_t leaves_ = 1;

    std::size_t Search(std::size_t node, std::size_t nodeLo, std::size_t nodeHi, std::size_t lo,
                       std::size_t hi, std::int32_t bound) const {
        if (nodeHi < lo || nodeLo > hi || tree_[node] > bound) return kNone;
        if (nodeLo == nodeHi) return nodeLo;
        const std::size_t mid = nodeLo + (nodeHi - nodeLo) / 2;
        const std::size_t r = Search(2 * node + 1, mid + 1, nodeHi, lo, hi, bound);
        return r != kNone ? r : Search(2 * node, nodeLo, mid, lo, hi, bound);
    }
};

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

        // The first character settles most operators, so the rest is compared only
        // where it matches.
        const std::string_view t = text_;
        for (std::size_t i = 0; i < t.size(); ++i)
            for (std::size_t k = 0; k < kBinaryOperators.size(); ++k) {
                const std::string_view name = kBinaryOperators[k].name;
                if (t[i] == name.front() && t.substr(i).starts_with(name)) tokens_[k].Add(i, balance_[i + 1]);
            }
        for (TokenIndex& index : tokens_)
            index.Seal();
    }

    std::unique_ptr<FormulaNode> Root() { return Build(0, text_.size(), 1); }

private:
    std::string text_;                  // the formula without blanks
    std::vector<std::int32_t> balance_; // count of ')' minus count of '(' in text_[k..]
    std::array<TokenIndex, kBinaryOperators.size()> tokens_;

    std::string_view Text(std::size_t s, std::size_t e) const {
        return std::string_view(text_).substr(s, e - s);
    }

    // The rightmost start of operator k within [s, e) that is not inside
    // parentheses: the text after its first character must not close more
    // parentheses than it opens.
    std::size_t FindOperator(std::size_t k, std::size_t s, std::size_t e) const {
        const std::size_t len = kBinaryOperators[k].name.size();
        if (e - s < len) return kNone;
        return tokens_[k].Rightmost(s, e - len, balance_[e]);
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
                if (e - s < 2) {
                    s = e;
                } else {
                    ++s;
                    --e;
                }
                continue;
            }

            for (const NamedOp& f : kPrefixFunctions) {
                if (t.front() != f.name.front() || !t.starts_with(f.name)) continue;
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

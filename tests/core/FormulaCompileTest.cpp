// How formulas are split into trees: operator try order, rightmost split,
// parentheses, prefix and whole-text names, compile errors and nesting limits.
#include "core/formula/Formula.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

using bq::CompileFormula;
using bq::FormulaError;
using bq::FormulaErrorKind;
using bq::FormulaNode;
using bq::FormulaOp;

// The table covers operations that take operands; Dump prints numbers, variables and the bare
// "rnd" before it gets here. An operation absent from the table makes at() throw, so it cannot
// slip into a tree under an empty name.
std::string Name(FormulaOp op) {
    static const std::map<FormulaOp, std::string> names{
        {FormulaOp::NotEqual, "<>"},     {FormulaOp::LessEqual, "<="},    {FormulaOp::GreaterEqual, ">="},
        {FormulaOp::Greater, ">"},       {FormulaOp::Less, "<"},          {FormulaOp::Equal, "="},
        {FormulaOp::Add, "+"},           {FormulaOp::Subtract, "-"},      {FormulaOp::Eor, "eor"},
        {FormulaOp::Or, "or"},           {FormulaOp::Multiply, "*"},      {FormulaOp::Divide, "/"},
        {FormulaOp::And, "and"},         {FormulaOp::Mod, "mod"},         {FormulaOp::Div, "div"},
        {FormulaOp::Power, "^"},         {FormulaOp::Shl, "shl"},         {FormulaOp::Shr, "shr"},
        {FormulaOp::Not, "not"},         {FormulaOp::Sinc, "sinc"},       {FormulaOp::Sinh, "sinh"},
        {FormulaOp::Cosh, "cosh"},       {FormulaOp::Tanh, "tanh"},       {FormulaOp::Coth, "coth"},
        {FormulaOp::Sin, "sin"},         {FormulaOp::Cos, "cos"},         {FormulaOp::Tan, "tan"},
        {FormulaOp::Cot, "cot"},         {FormulaOp::Sqrt, "sqrt"},       {FormulaOp::Sqr, "sqr"},
        {FormulaOp::ArcSinh, "arcsinh"}, {FormulaOp::ArcCosh, "arccosh"}, {FormulaOp::ArcTanh, "arctanh"},
        {FormulaOp::ArcCoth, "arccoth"}, {FormulaOp::ArcSin, "arcsin"},   {FormulaOp::ArcCos, "arccos"},
        {FormulaOp::ArcTan, "arctan"},   {FormulaOp::ArcCot, "arccot"},   {FormulaOp::Heavy, "heavy"},
        {FormulaOp::Sgn, "sgn"},         {FormulaOp::Frac, "frac"},       {FormulaOp::Exp, "exp"},
        {FormulaOp::Abs, "abs"},         {FormulaOp::Trunc, "trunc"},     {FormulaOp::Ln, "ln"},
        {FormulaOp::Odd, "odd"},         {FormulaOp::Pred, "pred"},       {FormulaOp::Succ, "succ"},
        {FormulaOp::Round, "round"},     {FormulaOp::Int, "int"},         {FormulaOp::Fac, "fac"},
        {FormulaOp::RandomInt, "rnd"},
    };
    return names.at(op);
}

// %g keeps six significant digits, which is why pi appears as 3.14159 and 1e-5 as 1e-05 in the
// expected trees. Differences beyond the sixth digit do not show here; the evaluation tests
// compare the full values.
std::string Value(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

// A tree as an S-expression: "(- (* x 0) 1)". Value fields print as numbers;
// prefix functions show their one operand.
std::string Dump(const FormulaNode& n) {
    // An operand is either a child tree or a number stored in the node itself, and the child takes
    // precedence. In 1+2*3 the root shows its own value 1 on the left and the multiplication as a
    // child on the right.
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
    std::string s = "(" + Name(n.operation) + " " + operand(n.left, n.leftValue);
    // This depends on the order of the enum: operations up to Shr take two operands, those after
    // it take one. A binary operation added after Shr would lose its right operand in the dump and
    // trip the check below.
    if (n.operation <= FormulaOp::Shr)
        s += " " + operand(n.right, n.rightValue);
    else
        EXPECT_TRUE(!n.right && n.rightValue == 0) << "a prefix function uses the left slot only";
    return s + ")";
}

// The compiled tree is a temporary that lives until the end of this statement, long enough for
// Dump to build its own string from it.
std::string Tree(const std::string& formula) {
    return Dump(*CompileFormula(formula));
}

struct SplitCase {
    const char* formula;
    const char* tree;
};

// The kinds are tried one after another, and the first kind found outside parentheses splits the
// text at its rightmost occurrence. In "x*-1" minus comes before times, so the text splits into
// "x*" and "1"; "x*" then splits with nothing on its right, and empty text counts as 0, giving (-
// (* x 0) 1). The odd-looking trees are therefore expected: reordering the kinds changes the value
// of existing formulas.
TEST(FormulaCompile, SplitsAtTheRightmostOperatorOfTheFirstKindFound) {
    const SplitCase cases[] = {
        {"1+2*3", "(+ 1 (* 2 3))"},
        {"(1+2)*3", "(* (+ 1 2) 3)"},
        {"2*(3+4)", "(* 2 (+ 3 4))"},
        {"(1+2)*(3+4)", "(* (+ 1 2) (+ 3 4))"},
        // Rightmost occurrence: every operator is left-associative.
        {"8-2-1", "(- (- 8 2) 1)"},
        {"8/2/2", "(/ (/ 8 2) 2)"},
        {"2^3^2", "(^ (^ 2 3) 2)"},
        // Each operator is its own level, in try order.
        {"1-2+3", "(+ (- 1 2) 3)"},
        {"1+2-3", "(+ 1 (- 2 3))"},
        {"8*2/4", "(* 8 (/ 2 4))"},
        {"2>1=0", "(> 2 (= 1 0))"},
        {"1<2=1", "(< 1 (= 2 1))"},
        {"1<>2<=3", "(<> 1 (<= 2 3))"},
        {"1<=2>=3", "(<= 1 (>= 2 3))"},
        {"8 mod 5 div 2", "(mod 8 (div 5 2))"},
        {"2^1 shl 2", "(^ 2 (shl 1 2))"},
        {"1 shr 2 shl 3", "(shl (shr 1 2) 3)"},
        {"5 and 3 or 1 eor 2", "(eor (or (and 5 3) 1) 2)"},
        {"1 + (2 = 2)", "(+ 1 (= 2 2))"},
        // Whole numbers before operators: a signed exponent stays in the number.
        {"1e-5", "1e-05"},
        {"-1.5E+2", "-150"},
        {"+5", "5"},
        {"- 5", "-5"},
        {"2*1e5", "(* 2 100000)"},
        // A minus that is not part of a lone number is the binary operator.
        {"-x", "(- 0 x)"},
        {"x*-1", "(- (* x 0) 1)"},
        {"2^-1", "(- (^ 2 0) 1)"},
        {"-7 mod 3", "(- 0 (mod 7 3))"},
        {"(-2)^3", "(^ -2 3)"},
        // Blanks vanish first, so "e or 1" reads "eor1".
        {"e or 1", "(eor 0 1)"},
        {"xor", "(or x 0)"},
        {"x or y", "(or x y)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Tree(c.formula), c.tree) << c.formula;
}

// Prefix names are looked for only after no operator splits the text, so "sin(x)*2" is a product,
// not the sine of a product. Where one name begins another, the longer must be tried first:
// "sqrt4" read as "sqr" would leave the undecodable "t4", and "sinh x" would leave "hx" for "sin".
TEST(FormulaCompile, PrefixNamesTakeTheWholeRestAndLongerNamesWin) {
    const SplitCase cases[] = {
        {"sin(x)*2", "(* (sin x) 2)"},
        {"sin x", "(sin x)"},
        {"sin(x+1)", "(sin (+ x 1))"},
        {"sqrt4", "(sqrt 4)"},
        {"sqr4", "(sqr 4)"},
        {"sinc x", "(sinc x)"},
        {"sinh x", "(sinh x)"},
        {"cos h", "(cosh 0)"}, // "cosh" with nothing after it
        {"coth1", "(coth 1)"},
        {"cot1", "(cot 1)"},
        {"tanh1", "(tanh 1)"},
        {"tan1", "(tan 1)"},
        {"arcsinh1", "(arcsinh 1)"},
        {"arcsin1", "(arcsin 1)"},
        {"arccosh2", "(arccosh 2)"},
        {"arccos1", "(arccos 1)"},
        {"arctanh0", "(arctanh 0)"},
        {"arctan1", "(arctan 1)"},
        {"arccoth2", "(arccoth 2)"},
        {"arccot1", "(arccot 1)"},
        {"sinsinx", "(sin (sin x))"},
        {"not0", "(not 0)"},
        {"heavy x", "(heavy x)"},
        {"fac5", "(fac 5)"},
        {"int(2.5)", "(int 2.5)"},
        {"exp", "(exp 0)"},
        {"rnd10", "(rnd 10)"},
        {"rnd(x)", "(rnd x)"},
        {"rnd", "rnd"},
        {"pi", "3.14159"},
        {"e", "2.71828"},
        {"x", "x"},
        {"(y)", "y"},
        {"((z))", "z"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Tree(c.formula), c.tree) << c.formula;
}

// Peeling happens when no operator lies outside parentheses and the text begins with "(". In
// "((1)+(2))" the plus is enclosed at first; after one peel the text is "(1)+(2)" and splits there
// into 1 and 2. The closing character is not checked, so unbalanced texts can compile to 0 instead
// of failing.
TEST(FormulaCompile, ParenthesisPeelingDropsFirstAndLastCharacterWhateverTheyAre) {
    const SplitCase cases[] = {
        {"", "0"},
        {"   ", "0"},
        {"()", "0"},
        {"(", "0"},
        {"(1", "0"},         // "(" and "1" dropped
        {"(1+2", "(+ 0 2)"}, // "+" is outside: nothing to its right closes a parenthesis
        {"((1)+(2))", "(+ 1 2)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Tree(c.formula), c.tree) << c.formula;
}

// Names are case-sensitive, and a number needs digits on both sides of its point. A signed
// exponent survives only when the number is the whole text: "2*1e-5" splits at the minus first,
// leaving "2*1e", whose "1e" is not a number. Since blanks are removed, "x y" becomes the unknown
// name "xy".
TEST(FormulaCompile, UndecodableTextsFailWithTheExactMessage) {
    const char* formulas[] = {
        "SIN(1)", "X", "Pi",   "2*1e-5", "1e-5*2", "1e", "1.",    ".5",   "1.e5", "a",
        "x y",    ")", "1+2)", "(1)(2)", "2x",     "x2", "rnd1)", "0x10", "1,5",
    };
    for (const char* f : formulas) {
        try {
            CompileFormula(f);
            ADD_FAILURE() << f << " compiled";
        } catch (const FormulaError& e) {
            // The kind and the full message are both compared, including the blanks at either end
            // of the text.
            EXPECT_EQ(e.kind(), FormulaErrorKind::Undecodable) << f;
            EXPECT_STREQ(e.what(), " ВНИМАНИЕ : НЕДЕКОДИРУЕМАЯ ФОРМУЛА ") << f;
        }
    }
}

// Failures are reported by a short label because these formulas can run to hundreds of thousands
// of characters.
void ExpectTooComplex(const std::string& formula, const char* what) {
    try {
        CompileFormula(formula);
        ADD_FAILURE() << what << " compiled";
    } catch (const FormulaError& e) {
        EXPECT_EQ(e.kind(), FormulaErrorKind::TooComplex) << what;
        EXPECT_STREQ(e.what(), " ВНИМАНИЕ : СЛИШКОМ СЛОЖНАЯ ФОРМУЛА ") << what;
    }
}

std::string Repeat(const std::string& s, int n) {
    std::string r;
    for (int i = 0; i < n; ++i)
        r += s;
    return r;
}

// Each formula makes the tree deep in its own way, so the limit has to hold on every route. The
// long sum needs no parentheses: splitting at the rightmost plus leaves all the earlier terms on
// the left, so each further term adds a level. A run of minus signs nests to the left in the same
// manner.
TEST(FormulaCompile, DeepOrLongFormulasEndWithAnErrorNotAStackOverflow) {
    const int n = 100000;
    ExpectTooComplex(Repeat("(", n) + "1" + Repeat(")", n), "nested parentheses");
    ExpectTooComplex(Repeat("sin", n) + "x", "nested functions");
    ExpectTooComplex("1" + Repeat("+1", n), "a long sum");
    ExpectTooComplex(Repeat("1+(", n) + "1" + Repeat(")", n), "right-nested sums");
    ExpectTooComplex(Repeat("-", n) + "1", "a run of minus signs");
}

// Both sides of the limit are checked, so a change that counts levels differently by even one
// fails here.
TEST(FormulaCompile, NestingUpToTheLimitCompilesAndEvaluates) {
    const int limit = bq::kMaxFormulaDepth;
    // The root is level 1; each peeled pair of parentheses and each child adds one.
    auto parens = CompileFormula(Repeat("(", limit - 1) + "x" + Repeat(")", limit - 1));
    EXPECT_EQ(bq::EvaluateFormula(*parens, 7), 7);
    ExpectTooComplex(Repeat("(", limit) + "x" + Repeat(")", limit), "one pair too many");

    // Plain numbers in a sum add no level of their own, so this many operators make exactly that
    // many levels. With a limit of 3, "1+1+1+1" would have three operators and give 4, hence limit
    // + 1.
    auto sum = CompileFormula("1" + Repeat("+1", limit));
    EXPECT_EQ(bq::EvaluateFormula(*sum, 0), limit + 1);
    ExpectTooComplex("1" + Repeat("+1", limit + 1), "one operator too many");
}

// The pointer is passed by name and is null after the call, so a second release meets an empty
// pointer.
TEST(FormulaCompile, ReleaseFreesTheTreeAndEmptiesThePointer) {
    auto root = CompileFormula("sqrt(x^2+y^2)");
    bq::ReleaseFormula(root);
    EXPECT_EQ(root, nullptr);
    bq::ReleaseFormula(root); // releasing nothing is harmless
}

} // namespace

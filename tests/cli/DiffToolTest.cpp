// brisquill-tool diff: what it writes is applied by the real `patch` and gives
// the second file back; exit statuses as diff's.
#include "ToolRunner.h"

#include "core/codec/Cp1251.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <random>
#include <sys/wait.h>

namespace {

// Checks the tool's diff by using it: CheckPair writes two texts to files, runs the tool and hands
// its output to PatchGives, where the system's patch must rebuild the second text from the first.
// The tests on fixed pairs and on random edits take that path and are skipped when patch is not
// there; the tests of options and of errors look only at the tool's own status and output. Results
// are read back as raw bytes, since a lost CR or final line feed is among the differences under
// test.
std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Applies `diff` to a copy of `original` with patch; the result, or why not.
::testing::AssertionResult PatchGives(const std::string& original, const std::string& diff,
                                      const std::string& expected) {
    // Numbers the files, so each call in this run has its own target and does not meet what patch
    // left beside an earlier one.
    static int n = 0;
    ++n;
    const std::string target = TempFile("target" + std::to_string(n), original);
    const std::string patchFile = TempFile("patch" + std::to_string(n), diff);
    // "--binary" stops patch from stripping CRs, which the CR LF pairs depend on, and "-f" keeps
    // it from waiting for an answer. The target is named outright, so the file names in the diff's
    // header do not matter.
    const std::string cmd = "patch --binary -s -f '" + target + "' < '" + patchFile + "' > /dev/null 2>&1";
    const int rc = std::system(cmd.c_str());
    // WEXITSTATUS means something only after a normal exit, so WIFEXITED is tested first; a shell
    // killed by a signal also counts as a failure.
    if (!WIFEXITED(rc) || WEXITSTATUS(rc) != 0) return ::testing::AssertionFailure() << "patch failed:\n" << diff;
    const std::string got = Slurp(target);
    // Exit status 0 is not enough: patch may place a hunk at an offset or with inexact context and
    // still report success.
    if (got != expected) return ::testing::AssertionFailure() << "patched:\n" << got << "\nexpected:\n" << expected;
    return ::testing::AssertionSuccess();
}

bool HavePatch() {
    return std::system("patch --version > /dev/null 2>&1") == 0;
}

// One diff of A and B, checked: status 0 and nothing written for equal files;
// otherwise status 1 and a diff that patch turns into B.
void CheckPair(const std::string& a, const std::string& b, const std::vector<std::string>& extra = {}) {
    const std::string fa = TempFile("a.txt", a), fb = TempFile("b.txt", b);
    std::vector<std::string> args = {"diff"};
    // Options go in before the two file names.
    args.insert(args.end(), extra.begin(), extra.end());
    args.push_back(fa);
    args.push_back(fb);
    const ToolResult r = RunTool(args);
    // A failed ASSERT leaves only this function; the calling test goes on with its next pair.
    ASSERT_EQ(r.err, "");
    if (a == b) {
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out, "");
        return;
    }
    ASSERT_EQ(r.status, 1);
    // rfind from position 0 can match only at the very start, so this is a "starts with" test: the
    // first header line must name the first file, followed by a tab.
    EXPECT_EQ(r.out.rfind("--- " + fa + "\t", 0), 0u) << r.out;
    EXPECT_TRUE(PatchGives(a, r.out, b));
}

TEST(DiffTool, PatchAppliesItToEveryPair) {
    if (!HavePatch()) GTEST_SKIP() << "patch is not installed (scripts/install-deps installs it)";
    const std::string cyrA = bq::Utf8ToCp1251("Договор поставки\r\nЦена: сто рублей\r\nПодписи\r\n");
    const std::string cyrB = bq::Utf8ToCp1251("Договор поставки\r\nЦена: двести рублей\r\nПодписи\r\n");
    const struct {
        const char* name;
        std::string a, b;
    } pairs[] = {
        {"both empty", "", ""},
        {"empty against text", "", "one\ntwo\n"},
        {"text against empty", "one\ntwo\n", ""},
        {"identical", "one\ntwo\n", "one\ntwo\n"},
        {"line added at the start", "one\ntwo\nthree\nfour\nfive\n", "zero\none\ntwo\nthree\nfour\nfive\n"},
        {"block moved", "1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n", "6\n7\n8\n1\n2\n3\n4\n5\n9\n10\n"},
        {"CR LF against LF", "one\r\ntwo\r\nthree\r\n", "one\ntwo\nthree\n"},
        {"break lost at the end", "one\ntwo\n", "one\ntwo"},
        {"break added at the end", "one\ntwo", "one\ntwo\n"},
        {"no breaks at all", "one", "two"},
        {"Cyrillic word changed", cyrA, cyrB},
        {"empty lines", "\n\n\n", "\n\nx\n\n"},
    };
    // Each pair runs with the default context, with none, and reversed with one line. Without
    // context, patch has only the line numbers to place an insertion by; reversing turns every
    // insertion into a deletion and the other way round.
    for (const auto& p : pairs) {
        SCOPED_TRACE(p.name);
        CheckPair(p.a, p.b);
        CheckPair(p.a, p.b, {"-u", "0"});
        CheckPair(p.b, p.a, {"-U", "1"});
    }
}

TEST(DiffTool, PatchAppliesItToRandomEditsOfProse) {
    if (!HavePatch()) GTEST_SKIP() << "patch is not installed (scripts/install-deps installs it)";
    // The prose cut into lines of a few words, three times over, so that lines
    // repeat and edits fall near one another.
    const std::string prose = Slurp(BRISQUILL_TEST_DATA "/prose_ru.txt");
    // An empty text would give no lines, and `rng() % edited.size()` below would divide by zero.
    ASSERT_FALSE(prose.empty());
    std::vector<std::string> words;
    std::string w;
    // A run of separators yields no empty words. The words need not match the file exactly, since
    // both sides of every comparison are built from them.
    for (char c : prose + prose + prose) {
        if (c == ' ' || c == '\n' || c == '\r') {
            if (!w.empty()) words.push_back(w);
            w.clear();
        } else {
            w += c;
        }
    }
    // The fixed seed makes every run produce the same edits. All choices draw from this one
    // generator, so an added or removed draw changes every later round.
    std::mt19937 rng(2612);
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < words.size();) {
        std::string line;
        // Takes one to six words, fewer when they run out: a draw of 2 gives k = 3 and a line of
        // three words. At least one word is used each time, which is what ends the outer loop, as
        // it has no step of its own.
        for (std::size_t k = 1 + rng() % 6; k > 0 && i < words.size(); --k)
            line += (line.empty() ? "" : " ") + words[i++];
        lines.push_back(line);
    }
    // Puts `brk` after each line, and after the last only if `lastBreak` is set: "a" and "b" with
    // "\n" and false give "a\nb".
    auto join = [](const std::vector<std::string>& v, const std::string& brk, bool lastBreak) {
        std::string s;
        for (std::size_t i = 0; i < v.size(); ++i)
            s += v[i] + (i + 1 < v.size() || lastBreak ? brk : "");
        return s;
    };
    for (int round = 0; round < 25; ++round) {
        std::vector<std::string> edited = lines;
        for (int e = 1 + static_cast<int>(rng() % 12); e > 0; --e) {
            // An edit shortens the text by one line at most, so the 12 edits of a round cannot
            // empty a text of more than 12 lines.
            const std::size_t at = rng() % edited.size();
            switch (rng() % 5) {
            case 0: edited.erase(edited.begin() + at); break;
            case 1: edited.insert(edited.begin() + at, words[rng() % words.size()]); break;
            case 2: edited[at] += " " + words[rng() % words.size()]; break;
            case 3: { // a block moves
                // Cut to what is left after `at`: with two lines left, a draw of five moves two.
                const std::size_t len = std::min<std::size_t>(1 + rng() % 8, edited.size() - at);
                std::vector<std::string> block(edited.begin() + at, edited.begin() + at + len);
                edited.erase(edited.begin() + at, edited.begin() + at + len);
                // Drawn after the erase, from the shortened text; the + 1 lets the block land at
                // the very end.
                const std::size_t to = rng() % (edited.size() + 1);
                edited.insert(edited.begin() + to, block.begin(), block.end());
                break;
            }
            default: edited[at] = edited[(at * 7) % edited.size()]; break; // a repeated line
            }
        }
        SCOPED_TRACE("round " + std::to_string(round));
        const std::string brk = round % 4 == 3 ? "\r\n" : "\n";
        // Only the edited text can lose its final break, in every third round. Round 3, for
        // example, has CR LF, no final break and three context lines; round 0 has LF, no final
        // break and no context.
        CheckPair(join(lines, brk, true), join(edited, brk, round % 3 != 0), {"-u", std::to_string(round % 4)});
    }
}

TEST(DiffTool, OptionsAndWords) {
    // `caseOnly` differs from this in letter case alone. `blanksOnly` has one space for two and an
    // extra one before the line break, so "-b" must ignore both a changed run and a trailing
    // blank. The last two rows below check that neither option hides the other's difference.
    const std::string a = bq::Utf8ToCp1251("Цена:  сто РУБЛЕЙ\nИтого\n");
    const std::string caseOnly = bq::Utf8ToCp1251("Цена:  сто рублей\nИтого\n");
    const std::string blanksOnly = bq::Utf8ToCp1251("Цена: сто РУБЛЕЙ \nИтого\n");
    const std::string fa = TempFile("oa.txt", a), fc = TempFile("oc.txt", caseOnly), fb = TempFile("ob.txt", blanksOnly);
    const struct {
        std::vector<std::string> args;
        int status;
    } cases[] = {
        {{"diff", fa, fc}, 1},
        {{"diff", "-i", fa, fc}, 0},
        {{"diff", "-b", fa, fb}, 0},
        {{"diff", "-w", fa, fb}, 0},
        {{"diff", "-i", fa, fb}, 1},
        {{"diff", "-b", fa, fc}, 1},
    };
    for (const auto& c : cases) {
        const ToolResult r = RunTool(c.args);
        EXPECT_EQ(r.status, c.status) << c.args[1] << "\n" << r.err;
    }
    // UTF-8 files fold with --utf8.
    const std::string ua = TempFile("ua.txt", "Ёлка\n"), ub = TempFile("ub.txt", "ёЛКА\n");
    // Read as Windows-1251, Ё (D0 81) and ё (D1 91) begin with the different letters Р and С,
    // which no case folding makes equal.
    EXPECT_EQ(RunTool({"diff", "-i", ua, ub}).status, 1);
    EXPECT_EQ(RunTool({"--utf8", "diff", "-i", ua, ub}).status, 0);

    // Words: brackets in a file, colours on request.
    const std::string price = TempFile("p1.txt", bq::Utf8ToCp1251("Цена: сто рублей.\n"));
    const std::string price2 = TempFile("p2.txt", bq::Utf8ToCp1251("Цена: двести рублей.\n"));
    const ToolResult words = RunTool({"diff", "--words", price, price2});
    EXPECT_EQ(words.status, 1);
    // The full stop stays outside the brackets: it is not part of the changed word.
    EXPECT_NE(words.out.find(bq::Utf8ToCp1251("Цена: [-сто-]{+двести+} рублей.\n")), std::string::npos) << words.out;
    const ToolResult colour = RunTool({"diff", "--words", "--color", price, price2});
    EXPECT_NE(colour.out.find(bq::Utf8ToCp1251("Цена: \x1b[31mсто\x1b[m\x1b[32mдвести\x1b[m рублей.\n")),
              std::string::npos)
        << colour.out;
}

TEST(DiffTool, TroubleIsStatusTwo) {
    const std::string f = TempFile("t.txt", "x\n");
    // The rows with a bad option compare the file with itself, which would give status 0 if the
    // option were let through.
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"diff", f}, "needs two files"},
        {{"diff", f, f, f}, "too many arguments"},
        {{"diff", f, "/nonexistent/file"}, "cannot read /nonexistent/file"},
        {{"diff", f, "/tmp"}, "cannot read /tmp"},
        {{"diff", "-U", "many", f, f}, "context lines must be a number"},
        {{"diff", "--frobnicate", f, f}, "unknown option"},
        {{"diff", "--color=sometimes", f, f}, "--color takes"},
    };
    for (const auto& c : cases) {
        const ToolResult r = RunTool(c.args);
        EXPECT_EQ(r.status, 2) << c.message;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        // Nothing may be written before the trouble is found, or a script could take the output
        // for a diff.
        EXPECT_EQ(r.out, "");
    }
    const ToolResult help = RunTool({"diff", "--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("Usage: brisquill-tool diff"), std::string::npos) << help.out;
}

} // namespace

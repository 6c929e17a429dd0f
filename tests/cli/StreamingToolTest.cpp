// The byte-for-byte and line-by-line commands stream: their output starts while
// the input is still open, and cutting the input into pieces changes nothing.
#include "ToolRunner.h"

#include "core/codec/Cp1251.h"
#include "core/textops/Base64.h"
#include "core/textops/Case.h"

#include <gtest/gtest.h>

#include <csignal>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// The tool with both ends of its standard streams in the test's hands.
class PipedTool {
public:
    explicit PipedTool(const std::vector<std::string>& args) {
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(in[0], 0);
            dup2(out[1], 1);
            close(in[0]);
            close(in[1]);
            close(out[0]);
            close(out[1]);
            std::vector<char*> argv{const_cast<char*>(BRISQUILL_TOOL)};
            for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            execv(BRISQUILL_TOOL, argv.data());
            _exit(127);
        }
        close(in[0]);
        close(out[1]);
        toTool_ = in[1];
        fromTool_ = out[0];
    }
    ~PipedTool() {
        CloseInput();
        if (fromTool_ >= 0) close(fromTool_);
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    void Write(const std::string& s) { ASSERT_EQ(write(toTool_, s.data(), s.size()), ssize_t(s.size())); }
    void CloseInput() {
        if (toTool_ >= 0) close(toTool_);
        toTool_ = -1;
    }
    // Reads until `want` bytes came or ten seconds passed.
    std::string Read(std::size_t want) {
        std::string got;
        while (got.size() < want) {
            pollfd p{fromTool_, POLLIN, 0};
            if (poll(&p, 1, 10000) <= 0) break;
            char buf[4096];
            const ssize_t n = read(fromTool_, buf, sizeof buf);
            if (n <= 0) break;
            got.append(buf, static_cast<std::size_t>(n));
        }
        return got;
    }
    int Wait() {
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t pid_ = -1;
    int toTool_ = -1, fromTool_ = -1;
};

TEST(StreamingTool, OutputStartsWhileTheInputIsStillOpen) {
    struct Case {
        std::vector<std::string> args;
        std::string first, firstOut, second, secondOut;
    };
    const Case cases[] = {
        {{"case", "upper"}, "abc\n", "ABC\n", "\xE6\n", "\xC6\n"},
        {{"case", "title"}, "ab", "Ab", "c de\n", "c De\n"},
        {{"convert", "WinToKoi"}, "\xC0\n", "\xE1\n", "b", "b"},
        {{"recode", "WIN1251", "DOS866"}, "\xE0", "\xA0", "\xC0", "\x80"},
        {{"layout", "to-ru"}, "ghbdtn\n", "\xEF\xF0\xE8\xE2\xE5\xF2\n", "z", "\xFF"},
        {{"translit", "to-lat"}, "\xD9\n", "Shch\n", "\xE0", "a"},
        // Whole groups of three go out at once; the rest waits for more input.
        {{"base64", "encode"}, "abcd", "YWJj", "ef", "ZGVm"},
        {{"base64", "decode"}, "YWJj\nZG", "abc", "Vm", "def"},
        // A UTF-8 character cut in two by the writer comes out whole.
        {{"--utf8", "case", "upper"}, "\xD0", "", "\xB6!", "\xD0\x96!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[c.args.size() - 1]);
        PipedTool tool(c.args);
        tool.Write(c.first);
        EXPECT_EQ(tool.Read(c.firstOut.size()), c.firstOut) << "before the input ends";
        tool.Write(c.second);
        EXPECT_EQ(tool.Read(c.secondOut.size()), c.secondOut) << "still before the input ends";
        tool.CloseInput();
        EXPECT_EQ(tool.Read(1), "");
        EXPECT_EQ(tool.Wait(), 0);
    }
}

TEST(StreamingTool, EndlessInputKeepsFlowing) {
    // /dev/zero never ends: the tool must keep answering rather than gather it.
    PipedTool tool({"case", "upper", "/dev/zero"});
    EXPECT_EQ(tool.Read(8u << 20), std::string(8u << 20, '\0'));
}

// Inputs far longer than one read, with a word, a Base64 group and a UTF-8
// character lying across every boundary a reader might cut at.
TEST(StreamingTool, PiecesGiveTheWholeTextsResult) {
    std::string words;
    while (words.size() < 300000) words += "hELLO\xE6\xE8\xE2\xEE\xE9 wORLD-\xF2\xE5\xF1\xF2\xEE\xE2 x";
    if (words.size() % 3 == 0) words += "!"; // a padded last group
    const std::string encoded = bq::EncodeBase64(words) + "\n" + bq::EncodeBase64("tail");
    const std::string utf8 = bq::Cp1251ToUtf8(words);

    ToolResult title = RunTool({"case", "title", TempFile("words.txt", words)});
    EXPECT_EQ(title.status, 0) << title.err;
    EXPECT_TRUE(title.out == bq::CapitalizeWords(words));

    ToolResult enc = RunTool({"base64", "encode"}, words);
    EXPECT_TRUE(enc.out == bq::EncodeBase64(words));
    ToolResult dec = RunTool({"base64", "decode"}, encoded);
    EXPECT_TRUE(dec.out == bq::DecodeBase64(encoded));
    EXPECT_TRUE(dec.out == words) << "decoding stops at the first padded group";

    for (std::size_t shift = 0; shift < 3; ++shift) {
        const std::string input = std::string(shift, 'a') + utf8;
        ToolResult up = RunTool({"--utf8", "case", "upper"}, input);
        EXPECT_TRUE(up.out == bq::Cp1251ToUtf8(bq::SystemUpperCase(bq::Utf8ToCp1251(input)))) << shift;
    }
}

} // namespace

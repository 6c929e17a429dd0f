/*
 * Checks the zup command against zlib itself: a packed file must equal compress2's output byte for
 * byte, and unpacking must give the text back. The failure tests tell the outcomes apart by
 * status: 2 for bad or incomplete input, 1 for output that cannot be written. Output files are
 * created empty beforehand, so a test can see whether the tool wrote to them.
 */
#include "ToolRunner.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// compressBound gives the most room the result can need. compress2 takes that size in and puts the
// real length in its place, to which the string is then cut.
std::string Compress2(const std::string& text, int level) {
    uLongf size = compressBound(static_cast<uLong>(text.size()));
    std::string out(size, '\0');
    compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(text.data()),
              static_cast<uLong>(text.size()), level);
    out.resize(size);
    return out;
}

// Windows-1251 bytes with CR LF breaks, so any recoding or change of line endings on the way would
// show.
const std::string kText = "\xcf\xf0\xe8\xe2\xe5\xf2, \xec\xe8\xf0!\r\nsecond line\r\n";

} // namespace

TEST(ZupTool, PacksAtEachLevelAndUnpacks) {
    const std::string in = TempFile("doc.txt", kText);
    // The index is the --level argument and the value is zlib's level, so --level 3 packs at 9 and
    // --level 2 at zlib's default.
    const int zlibLevels[] = {0, 1, Z_DEFAULT_COMPRESSION, 9};
    for (int position = 0; position < 4; ++position) {
        const std::string packed = TempFile("doc" + std::to_string(position) + ".bin", "");
        ToolResult r = RunTool({"zup", "pack", "--level", std::to_string(position), in, packed});
        ASSERT_EQ(r.status, 0) << r.err;
        // Written under the name given, not renamed to .zup.
        EXPECT_EQ(Slurp(packed), Compress2(kText, zlibLevels[position])) << position;
        const std::string back = TempFile("back" + std::to_string(position) + ".txt", "");
        r = RunTool({"zup", "unpack", packed, back});
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(Slurp(back), kText);
    }
    // Default level, standard input and output, and UTF-8 at the edges.
    ToolResult packed = RunTool({"zup", "pack", "-", "-"}, kText);
    ASSERT_EQ(packed.status, 0);
    // Without --level the result is the same as at position 2.
    EXPECT_EQ(packed.out, Compress2(kText, Z_DEFAULT_COMPRESSION));
    // The packed data holds Windows-1251; --utf8 converts the text only as it leaves.
    ToolResult utf8 = RunTool({"--utf8", "zup", "unpack", "-", "-"}, packed.out);
    EXPECT_EQ(utf8.out, "Привет, мир!\r\nsecond line\r\n");
}

TEST(ZupTool, BadInputExitsWithOneLine) {
    const std::string in = TempFile("in.txt", kText);
    const std::string out = TempFile("out.bin", "");
    const std::string gzip = TempFile("text.gz", "\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\x03");
    const std::string empty = TempFile("empty.zup", "");
    const struct {
        std::vector<std::string> args;
        const char* says;
    } cases[] = {
        {{"zup"}, "missing zup mode"},
        {{"zup", "squeeze", in, out}, "unknown zup mode"},
        {{"zup", "pack", in}, "expected IN and OUT"},
        {{"zup", "pack", in, out, "extra"}, "too many arguments"},
        {{"zup", "pack", "--level", "4", in, out}, "--level must be"},
        {{"zup", "pack", "--level", "x", in, out}, "--level must be"},
        {{"zup", "unpack", "--level", "1", in, out}, "pack only"},
        {{"zup", "pack", in + ".missing", out}, "cannot read"},
        {{"zup", "unpack", in + ".missing", out}, "No such file"},
        {{"zup", "unpack", in, out}, "not a compressed document"},
        {{"zup", "unpack", gzip, out}, "gzip"},
        {{"zup", "unpack", empty, out}, "empty"},
    };
    // Output that cannot be written is not bad input but lost output: status 1.
    const ToolResult unwritable = RunTool({"zup", "pack", in, in + "/no/such/dir"});
    // The output path runs below a regular file, so it cannot be created.
    EXPECT_EQ(unwritable.status, 1);
    EXPECT_NE(unwritable.err.find("cannot write"), std::string::npos) << unwritable.err;
    for (const auto& c : cases) {
        ToolResult r = RunTool(c.args);
        EXPECT_EQ(r.status, 2) << c.says;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
        // The file was made empty and is shared by the cases, so one stray write would also fail
        // those after it.
        EXPECT_EQ(Slurp(out), "") << c.says; // bad input writes nothing
    }
}

// A truncated file: the recovered text is written, and the exit status says the
// input was incomplete.
TEST(ZupTool, TruncatedInputWritesRecoveredTextAndFails) {
    std::string text;
    for (int i = 0; i < 2000; ++i)
        text += "line " + std::to_string(i) + "\r\n";
    // Half of the packed bytes is a stream that starts well and breaks off, which is enough for
    // zlib to give back some of the lines.
    const std::string full = Compress2(text, 9);
    const std::string cut = TempFile("cut.zup", full.substr(0, full.size() / 2));
    const std::string out = TempFile("recovered.txt", "");
    ToolResult r = RunTool({"zup", "unpack", cut, out});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("incomplete"), std::string::npos) << r.err;
    const std::string recovered = Slurp(out);
    EXPECT_GT(recovered.size(), 0u);
    EXPECT_LT(recovered.size(), text.size());
    // What was recovered must be the exact beginning of the text, with nothing made up after the
    // break. The two size checks rule out the trivial cases of nothing and everything.
    EXPECT_EQ(recovered, text.substr(0, recovered.size()));
}

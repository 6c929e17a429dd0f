#include "core/codec/Cp1251.h"
#include "core/codec/TextEncoding.h"
#include "core/formats/DocumentText.h"
#include "core/formats/FileIO.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace bq;
using namespace std::string_literals;
namespace fs = std::filesystem;

// Disk bytes -> editor -> disk bytes: the style is remembered and every line,
// the last one too, is written with it.
TEST(DocumentText, RoundTripsThroughTheEditor) {
    struct Case {
        std::string disk, editorUtf8, saved;
        LineBreak style;
        bool noLines;
    } cases[] = {
        {"", "", "", LineBreak::CRLF, true},
        {"\r\n", "", "\r\n", LineBreak::CRLF, false},                 // one empty line is not "no lines"
        {"a\r\nb\r\n", "a\r\nb", "a\r\nb\r\n", LineBreak::CRLF, false},
        {"a\nb", "a\nb", "a\nb\n", LineBreak::LF, false},             // a final break is added
        {"a\rb\r", "a\rb", "a\rb\r", LineBreak::CR, false},
        {"a\nb\r\nc", "a\r\nb\r\nc", "a\r\nb\r\nc\r\n", LineBreak::CRLF, false}, // mixed: CR LF
        {"a\0b\r\n"s, "a\r\nb", "a\r\nb\r\n", LineBreak::CRLF, false}, // NUL ends a line and is dropped
        {"\xcf\xf0\xe8\n", "\xd0\x9f\xd1\x80\xd0\xb8", "\xcf\xf0\xe8\n", LineBreak::LF, false},
        {"\n\n", "\n", "\n\n", LineBreak::LF, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.disk));
        EditorText t = DocumentToEditor(c.disk);
        EXPECT_EQ(t.utf8, c.editorUtf8);
        EXPECT_EQ(t.style, c.style);
        EXPECT_EQ(t.noLines, c.noLines);
        EXPECT_EQ(EditorToDocument(t.utf8, t.style, t.noLines), c.saved);
    }
}

// An empty view that holds no pointer at all (a recovery copy file with nothing
// after its name, found by fuzzing) is an empty document, not a null memchr.
TEST(DocumentText, EmptyViewWithoutPointerIsNoLines) {
    const std::string_view none;
    ASSERT_EQ(none.data(), nullptr);
    EXPECT_EQ(bq::DetectLineBreak(none), bq::LineBreak::CRLF);
    const bq::EditorText t = bq::DocumentToEditor(none);
    EXPECT_TRUE(t.noLines);
    EXPECT_EQ(t.utf8, "");
}

TEST(DocumentText, EveryByteSurvives) {
    std::string all;
    for (int b = 1; b < 256; ++b)
        if (b != '\r' && b != '\n') all += static_cast<char>(b);
    all += "\r\n";
    EditorText t = DocumentToEditor(all);
    EXPECT_EQ(EditorToDocument(t.utf8, t.style, t.noLines), all);
}

TEST(DocumentText, CommandTextJoinsLinesWithCrLf) {
    EXPECT_EQ(JoinLinesCrLf("a\nb", false), "a\r\nb\r\n");
    EXPECT_EQ(JoinLinesCrLf("", false), "\r\n");
    EXPECT_EQ(JoinLinesCrLf("", true), "");
    EXPECT_EQ(DocumentLinesCrLf("x\0y\rz"s), std::string("x\r\ny\r\nz\r\n"));
}

// Command text becomes editor text, and editor text command text, with every break
// rewritten to the style, whether the text holds CR LF alone (which the block loops
// take whole) or a lone CR or LF anywhere, at the ends too.
TEST(DocumentText, BreaksAreRewrittenWhereverTheyStand) {
    std::string line; // long enough for the block loops: Cyrillic, ASCII, a 3-byte character
    for (int i = 0; i < 12; ++i) line += "\xcf\xf0\xe8\xe2\xe5\xf2 hello \x85 ";
    const std::string cases[] = {
        line + "\r\n" + line + "\r\n",
        line + "\r" + line + "\r\n",
        line + "\r\n" + line + "\n",
        "\n" + line + "\r\n" + line,
        line + "\r\n\r" + line + "\r",
        line,
    };
    for (const std::string& bytes : cases)
        for (LineBreak style : {LineBreak::CRLF, LineBreak::LF, LineBreak::CR}) {
            SCOPED_TRACE(testing::Message() << "case " << (&bytes - cases) << ", style " << static_cast<int>(style));
            std::string expected; // break by break, character by character
            for (std::size_t i = 0; i < bytes.size(); ++i) {
                if (bytes[i] == '\r' || bytes[i] == '\n') {
                    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
                    expected += LineBreakChars(style);
                } else {
                    expected += Cp1251ToUtf8(bytes.substr(i, 1));
                }
            }
            EXPECT_EQ(CommandTextToEditor(bytes, style), expected);
            EXPECT_EQ(CommandTextEditorSize(bytes, style), expected.size());

            const std::string utf8 = Cp1251ToUtf8(bytes);
            std::string back;
            UnfitChars unfit;
            AppendUtf8ToCp1251(back, utf8, unfit, '?', "\r\n");
            EXPECT_EQ(back, DocumentLinesCrLf(bytes).substr(0, back.size()));
            EXPECT_FALSE(unfit.Any());
        }
}

class FileIOTest : public testing::Test {
protected:
    fs::path dir = fs::temp_directory_path() / ("bqio-" + std::to_string(getpid()));
    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override { fs::remove_all(dir); }
    std::string Slurp(const fs::path& p) {
        std::string s;
        EXPECT_TRUE(ReadFileBytes(p.string(), s));
        return s;
    }
};

TEST_F(FileIOTest, AtomicWriteKeepsModeAndFollowsSymlink) {
    fs::path target = dir / "real.txt";
    std::ofstream(target) << "old";
    chmod(target.c_str(), 0640);
    fs::create_symlink(target, dir / "link.txt");

    ASSERT_TRUE(WriteFileAtomic((dir / "link.txt").string(), "new"));
    EXPECT_TRUE(fs::is_symlink(dir / "link.txt"));
    EXPECT_EQ(Slurp(target), "new");
    struct stat st;
    stat(target.c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    // No temporary files left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2);
}

TEST_F(FileIOTest, FailuresAreReportedAndLoseNothing) {
    std::string out;
    IoResult missing = ReadFileBytes((dir / "none.txt").string(), out);
    EXPECT_FALSE(missing.ok);
    EXPECT_FALSE(missing.error.empty());
    EXPECT_FALSE(ReadFileBytes(dir.string(), out).ok) << "a directory is not a document";
    EXPECT_FALSE(WriteFileAtomic(dir.string(), "x").ok);
    EXPECT_FALSE(WriteFileAtomic((dir / "no/such/folder.txt").string(), "x").ok);

    fs::path keep = dir / "keep.txt";
    std::ofstream(keep) << "precious";
    EXPECT_FALSE(WriteFileAtomic((keep / "child").string(), "x").ok);
    EXPECT_EQ(Slurp(keep), "precious");
}

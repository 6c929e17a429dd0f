#include "core/zup/Zup.h"
#include "TempDirTest.h"
#include "core/formats/DocumentText.h"
#include "support/PackedZeros.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <zlib.h>

#include <filesystem>
#include <string>

using namespace bq;
using namespace std::string_literals;

namespace {

// Some lines of Russian and English text, with CR LF breaks, as the editor hands it over.
std::string SampleText() {
    std::string text;
    for (int i = 0; i < 300; ++i) {
        text += "\xd1\xf2\xf0\xee\xea\xe0 " + std::to_string(i * 7919 % 1000) + ": the quick brown fox\r\n";
        text += std::string(static_cast<std::size_t>(i % 13), static_cast<char>(0xC0 + i % 64)) + "\r\n";
    }
    return text;
}

std::string Compress2(const std::string& text, int level) {
    uLongf size = compressBound(static_cast<uLong>(text.size()));
    std::string out(size, '\0');
    EXPECT_EQ(compress2(reinterpret_cast<Bytef*>(out.data()), &size,
                        reinterpret_cast<const Bytef*>(text.data()), static_cast<uLong>(text.size()), level),
              Z_OK);
    out.resize(size);
    return out;
}

// A stream made by zlib with settings of our choice (gzip and raw deflate included).
std::string Deflate(const std::string& text, int level, int windowBits, int memLevel = 8) {
    z_stream zs{};
    EXPECT_EQ(deflateInit2(&zs, level, Z_DEFLATED, windowBits, memLevel, Z_DEFAULT_STRATEGY), Z_OK);
    std::string out(deflateBound(&zs, static_cast<uLong>(text.size())) + 64, '\0');
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    zs.avail_in = static_cast<uInt>(text.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&zs, Z_FINISH), Z_STREAM_END);
    out.resize(zs.total_out);
    deflateEnd(&zs);
    return out;
}

class ZupFiles : public bqtest::TempDirTest {};

} // namespace

// Each list position gives exactly zlib's own stream at the mapped level, on disk,
// and the file reads back to the text.
TEST_F(ZupFiles, WritesZlibsOwnBytesAtEachLevel) {
    const struct { int position, zlibLevel; } levels[] = {{0, 0}, {1, 1}, {2, Z_DEFAULT_COMPRESSION}, {3, 9}};
    for (const std::string& text : {SampleText(), ""s, "x"s}) {
        for (const auto& l : levels) {
            SCOPED_TRACE("position " + std::to_string(l.position) + ", " + std::to_string(text.size()) +
                         " bytes");
            const std::string expected = Compress2(text, l.zlibLevel);
            const std::string path = Path("doc" + std::to_string(l.position) + ".txt");
            ASSERT_TRUE(WriteZup(path, l.position, text));
            const std::string written = Path("doc" + std::to_string(l.position) + ".zup");
            EXPECT_EQ(Get(written), expected);
            EXPECT_FALSE(std::filesystem::exists(path));
            ZupReadResult r = ReadZup(written);
            EXPECT_EQ(r.status, ZupStatus::Ok) << r.error;
            EXPECT_EQ(r.text, text);
        }
    }
    // Stored blocks: the text plus a few bytes of framing.
    const std::string stored = *CompressZup(SampleText(), 0);
    EXPECT_GT(stored.size(), SampleText().size());
    EXPECT_LT(stored.size(), SampleText().size() + 32);
    EXPECT_EQ(ZupZlibLevel(4), std::nullopt);
    EXPECT_EQ(ZupZlibLevel(-1), std::nullopt);
    EXPECT_FALSE(WriteZup(Path("bad"), 4, "text"));
}

// Any single zlib stream opens, whatever level, window or memory setting made it;
// what follows the end of the stream is not read.
TEST(Zup, ReadsStreamsFromAnyZlibSettings) {
    const std::string text = SampleText();
    for (int level : {0, 2, 5, 8, 9})
        for (int windowBits : {9, 12, 15})
            for (int memLevel : {1, 9}) {
                SCOPED_TRACE(std::to_string(level) + "/" + std::to_string(windowBits) + "/" +
                             std::to_string(memLevel));
                ZupReadResult r = DecompressZup(Deflate(text, level, windowBits, memLevel));
                EXPECT_EQ(r.status, ZupStatus::Ok) << r.error;
                EXPECT_EQ(r.text, text);
            }
    ZupReadResult trailing = DecompressZup(Compress2(text, 6) + "garbage after the stream");
    EXPECT_EQ(trailing.status, ZupStatus::Ok);
    EXPECT_EQ(trailing.text, text);
}

TEST(Zup, ExtensionRule) {
    const struct {
        const char* path;
        const char* zup;
    } cases[] = {
        {"/tmp/report.txt", "/tmp/report.zup"},
        {"/tmp/report", "/tmp/report.zup"},
        {"/tmp/report.tar.gz", "/tmp/report.tar.zup"},
        {"/tmp/report.zup", "/tmp/report.zup"},
        {"/tmp/v1.2/report", "/tmp/v1.2/report.zup"}, // a dot in a folder name is not an extension
        {"/tmp/report.", "/tmp/report.zup"},
        {"/tmp/.hidden", "/tmp/.zup"},
        {"/tmp/", "/tmp/.zup"},
        {"report.txt", "report.zup"},
        {"\xee\xf2\xf7\xb8\xf2.txt", "\xee\xf2\xf7\xb8\xf2.zup"},
        {"", ".zup"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZupPath(c.path), c.zup) << c.path;
}

// The save window: folder and name are both needed, and a name must leave something
// before ".zup" (no hidden nameless file).
TEST(Zup, SaveTargetNeedsFolderAndName) {
    const struct {
        const char* folder;
        const char* name;
        std::optional<std::string> target;
    } cases[] = {
        {"/home/u", "report.txt", "/home/u/report.txt"},
        {"/home/u/", "report", "/home/u/report"},
        {"/", "a", "/a"},
        {"", "report.txt", std::nullopt},
        {"/home/u", "", std::nullopt},
        {"/home/u", ".txt", std::nullopt},
        {"/home/u", ".zup", std::nullopt},
        {"/home/u", "a.", "/home/u/a."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZupSaveTarget(c.folder, c.name), c.target) << c.folder << " + " << c.name;
}

// A file cut short opens with what could be recovered and says it is incomplete;
// cut inside the checksum, all of the text is there but it is still incomplete.
TEST_F(ZupFiles, TruncatedFileGivesRecoveredPrefixMarkedIncomplete) {
    const std::string text = SampleText();
    const std::string full = Compress2(text, 1);
    for (std::size_t keep : {std::size_t(1), std::size_t(2), std::size_t(3), full.size() / 2, full.size() - 4,
                             full.size() - 1}) {
        SCOPED_TRACE(keep);
        Put(Path("cut.zup"), full.substr(0, keep));
        ZupReadResult r = ReadZup(Path("cut.zup"));
        EXPECT_EQ(r.status, ZupStatus::Incomplete);
        EXPECT_TRUE(r.usable());
        EXPECT_TRUE(r.incomplete());
        EXPECT_NE(r.error, "");
        EXPECT_EQ(r.text, text.substr(0, r.text.size()));
        if (keep >= full.size() - 4) {
            EXPECT_EQ(r.text, text);
        }
        if (keep == full.size() / 2) {
            EXPECT_GT(r.text.size(), 0u);
            EXPECT_LT(r.text.size(), text.size());
        }
    }
}

TEST_F(ZupFiles, EmptyMissingAndDirectoryAreErrors) {
    Put(Path("empty.zup"), "");
    EXPECT_EQ(ReadZup(Path("empty.zup")).status, ZupStatus::Empty);
    EXPECT_FALSE(ReadZup(Path("empty.zup")).usable());
    ZupReadResult missing = ReadZup(Path("missing.zup"));
    EXPECT_EQ(missing.status, ZupStatus::ReadError);
    EXPECT_NE(missing.error, "");
    EXPECT_EQ(ReadZup(dir_).status, ZupStatus::ReadError);
}

// gzip files, raw deflate and plain text are refused before anything is inflated;
// damaged data and a wrong checksum are errors, not a silently shorter text.
TEST(Zup, ForeignAndDamagedInputAreErrors) {
    const std::string text = SampleText();
    std::string zlib = Compress2(text, 6);
    std::string badCheck = zlib;
    badCheck.back() ^= 0x01;
    std::string badData = zlib;
    badData[2] = static_cast<char>(0xff); // block type 3 does not exist
    // A valid header that asks for a preset dictionary (FDICT set, checksum fixed).
    unsigned flg = 0x20;
    while (((0x78u << 8) | flg) % 31 != 0)
        ++flg;
    const std::string dict = "\x78"s + static_cast<char>(flg) + "\0\0\0\0"s + zlib.substr(2);
    const struct {
        const char* what;
        std::string bytes;
        ZupStatus status;
    } cases[] = {
        {"gzip", Deflate(text, 6, 31), ZupStatus::NotZlib},
        {"raw deflate", Deflate(text, 6, -15), ZupStatus::NotZlib},
        {"plain text", text, ZupStatus::NotZlib},
        {"one plain byte", "A", ZupStatus::NotZlib},
        {"wrong checksum", badCheck, ZupStatus::Damaged},
        {"bad block", badData, ZupStatus::Damaged},
        {"preset dictionary", dict, ZupStatus::Damaged},
    };
    for (const auto& c : cases) {
        ZupReadResult r = DecompressZup(c.bytes);
        EXPECT_EQ(r.status, c.status) << c.what << ": " << r.error;
        EXPECT_FALSE(r.usable()) << c.what;
        EXPECT_NE(r.error, "") << c.what;
        EXPECT_EQ(r.text, "") << c.what;
    }
    EXPECT_NE(DecompressZup(Deflate(text, 6, 31)).error.find("gzip"), std::string::npos);
}

// A small file that unpacks to far more than the ceiling is refused, from disk and
// from memory; a text exactly at the ceiling still opens.
TEST_F(ZupFiles, ExpandingFileStopsAtTheCeiling) {
    const std::string zeros(8u << 20, '\0');
    const std::string bomb = Compress2(zeros, 9);
    ASSERT_LT(bomb.size(), 16u << 10);
    Put(Path("bomb.zup"), bomb);
    ZupReadResult r = ReadZup(Path("bomb.zup"), 1u << 20);
    EXPECT_EQ(r.status, ZupStatus::TooLarge);
    EXPECT_NE(r.error.find("1 MB"), std::string::npos) << r.error;
    EXPECT_EQ(r.text, "");
    // Under a ceiling above its size, the same small file opens whole.
    const ZupReadResult whole = DecompressZup(bomb, zeros.size());
    EXPECT_EQ(whole.status, ZupStatus::Ok);
    EXPECT_TRUE(whole.text == zeros);

    const std::string text = SampleText();
    EXPECT_EQ(DecompressZup(Compress2(text, 6), text.size()).status, ZupStatus::Ok);
    EXPECT_EQ(DecompressZup(Compress2(text, 6), text.size() - 1).status, ZupStatus::TooLarge);
    EXPECT_EQ(DecompressZup(Compress2("", 6), 0).status, ZupStatus::Ok);
}

// NUL bytes are part of the unpacked text; the editor gets it by the document
// reader's rule (a NUL ends a line), not cut at the first NUL.
TEST_F(ZupFiles, TextWithNulBytesKeepsEverything) {
    const std::string text = "first\0second\r\n\0\r\nlast\r\n"s;
    ASSERT_TRUE(WriteZup(Path("nul"), 2, text));
    ZupReadResult r = ReadZup(Path("nul.zup"));
    ASSERT_EQ(r.status, ZupStatus::Ok);
    EXPECT_EQ(r.text, text);
    EditorText e = DocumentToEditor(r.text);
    EXPECT_EQ(e.utf8, "first\r\nsecond\r\n\r\n\r\nlast");
    EXPECT_EQ(e.style, LineBreak::CRLF);
}

// A write that fails leaves the file that was there.
TEST_F(ZupFiles, FailedWriteKeepsTheOldFile) {
    const std::string old = Compress2("old text", 6);
    Put(Path("doc.zup"), old);
    EXPECT_FALSE(WriteZup(Path("doc.txt"), 7, "new text"));
    EXPECT_EQ(Get(Path("doc.zup")), old);
    std::filesystem::create_directory(Path("folder.zup"));
    IoResult onFolder = WriteZup(Path("folder"), 2, "new text");
    EXPECT_FALSE(onFolder);
    EXPECT_NE(onFolder.error, "");
    EXPECT_FALSE(WriteZup(Path("no/such/folder/doc"), 2, "x"));
    // The write goes through a temporary file: nothing else is left beside the target.
    ASSERT_TRUE(WriteZup(Path("doc.txt"), 2, "new text"));
    EXPECT_EQ(ReadZup(Path("doc.zup")).text, "new text");
    int entries = 0;
    for (auto& e : std::filesystem::directory_iterator(dir_))
        entries += e.is_regular_file();
    EXPECT_EQ(entries, 1);
}

// Every NUL ends a line, so a small file of zeros unpacks to more lines than the
// editor can hold long before it reaches the byte ceiling: with the editor's line
// limit the reader stops there, having unpacked little more than the limit.
TEST_F(ZupFiles, GigabyteOfZerosStopsAtTheLineLimitEarly) {
    const std::string packed = bqtest::PackedZeros(1000000000);
    ASSERT_LT(packed.size(), 1u << 20);
    Put(Path("zeros.zup"), packed);
    auto reader = ZupReader::FromFile(Path("zeros.zup"), ZupLimits{kZupMaxText, kMostDocumentLines});
    ASSERT_TRUE(reader->Rewind());
    std::uint64_t pieces = 0;
    while (reader->Next()) ++pieces;
    EXPECT_EQ(reader->Status(), ZupStatus::TooManyLines);
    EXPECT_FALSE(reader->Failure().empty());
    EXPECT_LE(reader->Unpacked(), kMostDocumentLines + (1u << 18));
    EXPECT_GT(pieces, 0u);

    // The one-stroke reader takes the same limits.
    const ZupReadResult r = ReadZup(Path("zeros.zup"), ZupLimits{kZupMaxText, kMostDocumentLines});
    EXPECT_EQ(r.status, ZupStatus::TooManyLines);
    EXPECT_EQ(r.text, "");
}

// The line limit counts lines as the document reader splits them: CR LF, CR, LF
// and NUL each end one, and a break at the very end adds no empty line.
TEST(Zup, LineLimitCountsLinesAsTheEditorShowsThem) {
    const struct {
        std::string text;
        std::uint64_t lines;
    } cases[] = {
        {"", 0},           {"a", 1},          {"a\r\n", 1},       {"a\r\nb", 2},   {"a\rb\nc\0d"s, 4},
        {"\r\n\r\n", 2},   {"\0\0\0"s, 3},    {"a\r\r\n", 2},     {"x\n\r", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.text));
        const std::string packed = Compress2(c.text, 6);
        EXPECT_EQ(DecompressZup(packed, ZupLimits{kZupMaxText, c.lines}).status, ZupStatus::Ok);
        if (c.lines > 0) {
            EXPECT_EQ(DecompressZup(packed, ZupLimits{kZupMaxText, c.lines - 1}).status, ZupStatus::TooManyLines);
        }
    }
}

// The reader the editor uses: pieces of the text, the same again after Rewind,
// progress over the packed bytes, and a damaged stream marked failed even after it
// has handed out pieces.
TEST_F(ZupFiles, ReaderGivesTheSameTextOnEachPass) {
    std::string text;
    while (text.size() < (3u << 20)) text += SampleText();
    Put(Path("big.zup"), Compress2(text, 1));
    auto reader = ZupReader::FromFile(Path("big.zup"));
    for (int pass = 0; pass < 2; ++pass) {
        ASSERT_TRUE(reader->Rewind());
        std::string got;
        int pieces = 0;
        while (const auto piece = reader->Next()) {
            got.append(*piece);
            ++pieces;
            EXPECT_LE(reader->Done(), reader->Total());
        }
        EXPECT_GT(pieces, 1);
        EXPECT_EQ(reader->Status(), ZupStatus::Ok);
        EXPECT_TRUE(got == text);
        EXPECT_EQ(reader->Done(), reader->Total());
    }

    std::string damaged = Compress2(text, 1);
    damaged[damaged.size() / 2] ^= 0x55;
    damaged[damaged.size() / 2 + 1] ^= 0x55;
    auto bad = ZupReader::FromBytes(damaged);
    ASSERT_TRUE(bad->Rewind());
    while (bad->Next()) {
    }
    EXPECT_EQ(bad->Status(), ZupStatus::Damaged);
    EXPECT_FALSE(bad->Failure().empty());

    // Not a compressed document: known before anything is unpacked.
    for (const std::string& foreign : {std::string(), std::string("plain text"), Deflate("x", 6, 31)}) {
        auto r = ZupReader::FromBytes(foreign);
        EXPECT_FALSE(r->Rewind());
        EXPECT_FALSE(r->Failure().empty());
    }
}

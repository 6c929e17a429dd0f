// Documents read and written a piece at a time must come out exactly as the
// one-stroke conversions make them, wherever the pieces are cut.
#include "core/formats/DocumentPieces.h"
#include "core/formats/EncodedDocument.h"
#include "TempDirTest.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace bq;
using namespace std::string_literals;

namespace {

// Windows-1251 files whose cuts matter: CR LF across a cut, breaks at the very
// end, NUL, three-byte characters (№ is 0xB9, — is 0x97), no breaks at all.
const std::string kFiles[] = {
    "",
    "\r\n",
    "\n\n",
    "a\r\nb\r\n",
    "a\rb\r",
    "a\nb\r\nc",
    "a\0b\r\n\0"s,
    "\xb9 1\x97\xcf\xf0\xe8\r\n\r\n\xe0",
    "\r\r\n\n\r",
    "\xcf\xf0\xe8\xe2\xe5\xf2",
};

// Runs two passes because the decoder takes its line break style when it is built, and the style
// is known only after the census has seen every piece. In "a\nb\r\nc" the first break is LF, yet
// the mixed file gets CR LF, so decoding during the first pass would pick the wrong style. The
// census belongs to the caller, which checks its totals afterwards.
std::string DecodeInPieces(std::string_view bytes, std::size_t cut, DocumentCensus& census) {
    for (std::size_t at = 0; at < bytes.size(); at += cut) census.Add(bytes.substr(at, cut));
    Cp1251DocumentDecoder decoder(census.Style());
    std::string out, buffer;
    // The result is copied into out before the next call gets the same buffer; substr shortens the
    // last piece to what is left.
    for (std::size_t at = 0; at < bytes.size(); at += cut) out += decoder.Decode(bytes.substr(at, cut), buffer);
    return out;
}

} // namespace

TEST(DocumentPieces, DecodingInPiecesMatchesTheWholeAtEveryCut) {
    for (const std::string& file : kFiles) {
        const EditorText whole = DocumentToEditor(file);
        // Runs one past the file size, so the last cuts hand over the file whole. For the empty
        // file it still runs once, with no pieces at all.
        for (std::size_t cut = 1; cut <= file.size() + 1; ++cut) {
            SCOPED_TRACE(testing::PrintToString(file) + " cut every " + std::to_string(cut));
            DocumentCensus census;
            EXPECT_EQ(DecodeInPieces(file, cut, census), whole.utf8);
            EXPECT_EQ(census.Style(), whole.style);
            // The census predicts the UTF-8 size before anything is decoded: "a\r\nb\r\n" is 6
            // bytes on disk but 4 in the editor, as the final break is dropped.
            EXPECT_EQ(census.EditorSize(), whole.utf8.size());
            EXPECT_EQ(census.Size(), file.size());
            EXPECT_EQ(census.Nuls(), static_cast<std::uint64_t>(std::count(file.begin(), file.end(), '\0')));
        }
    }
}

TEST(DocumentPieces, EncodingInPiecesMatchesTheWholeAtEveryCut) {
    // Editor text as it may stand after pasting: foreign breaks, characters
    // Windows-1251 has no byte for, a cut that would fall inside either.
    const std::string texts[] = {"a\r\nb", "\xd0\x9f\xd1\x80\xd0\xb8\nx\ry", "caf\xc3\xa9\r\n\xe2\x84\x96\xf0\x9f\x98\x80",
                                 "\r\n\r\n", "x"};
    const TextEncoding encodings[] = {TextEncoding::Cp1251, TextEncoding::Utf8Bom, TextEncoding::Utf16LeBom};
    for (const std::string& text : texts)
        for (TextEncoding e : encodings)
            for (LineBreak style : {LineBreak::CRLF, LineBreak::LF}) {
                UnfitChars wholeUnfit;
                const std::string whole = EditorToDocument(text, style, false, e, wholeUnfit);
                // Even a size of 1 must work, although "\r\n" and a Cyrillic letter take two bytes
                // each; EditorPieceEnd then has to go past the requested size.
                for (std::size_t size = 1; size <= text.size(); ++size) {
                    SCOPED_TRACE(testing::PrintToString(text) + " pieces of " + std::to_string(size));
                    UnfitChars unfit;
                    std::string out;
                    for (std::size_t at = 0; at < text.size();) {
                        const std::size_t end = EditorPieceEnd(text, at, size);
                        // Without progress the loop would never end, so this stops the test. It
                        // also makes text[end - 1] below a valid index.
                        ASSERT_GT(end, at);
                        // UTF-8 continuation bytes look like 10xxxxxx, so a next piece starting
                        // with one means that a character was split.
                        ASSERT_FALSE(end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
                            << "cut inside a character";
                        ASSERT_FALSE(end < text.size() && text[end - 1] == '\r' && text[end] == '\n')
                            << "cut inside CR LF";
                        // The two flags mark the first and last piece, so what belongs only at the
                        // document's start or end is written once. Both unfit and out add up over
                        // the pieces and must outlive this loop.
                        EncodeDocumentPiece(std::string_view(text).substr(at, end - at), style, e, at == 0,
                                            end == text.size(), unfit, out);
                        at = end;
                    }
                    EXPECT_EQ(out, whole);
                    EXPECT_EQ(unfit.count, wholeUnfit.count);
                }
            }
}

class FilePiecesTest : public bqtest::TempDirTest {};

TEST_F(FilePiecesTest, ReaderHandsOutTheFileInPiecesAndReportsFailures) {
    const std::string bytes = "0123456789abcdefghij";
    Put(Path("f"), bytes);
    FileReader reader;
    ASSERT_TRUE(reader.Open(Path("f"), 7));
    std::string got;
    std::vector<std::size_t> sizes;
    // Next() gives nothing both at the end and after a failure; Result() tells the two apart once
    // the loop is over.
    while (const auto piece = reader.Next()) {
        got += *piece;
        sizes.push_back(piece->size());
    }
    EXPECT_TRUE(reader.Result());
    EXPECT_EQ(got, bytes);
    EXPECT_EQ(sizes, (std::vector<std::size_t>{7, 7, 6}));

    // The same reader is opened again after a full read: a failed Open must leave no piece to hand
    // out.
    EXPECT_FALSE(reader.Open(Path("missing"), 7));
    EXPECT_FALSE(reader.Next());
    EXPECT_FALSE(reader.Open(Path(""), 7)) << "a directory is not read";
}

TEST_F(FilePiecesTest, WritingFromPiecesReplacesTheFileAndKeepsHardLinksInPlace) {
    const std::string pieces[] = {"one ", "", "two ", "three"};
    // Each write needs a new source, since the index inside the lambda is used up by one pass. The
    // empty second piece must not end the text; only nullopt does.
    auto source = [&] {
        return PieceSource([&, i = std::size_t(0)]() mutable -> std::optional<std::string_view> {
            if (i == std::size(pieces)) return std::nullopt;
            return pieces[i++];
        });
    };
    Put(Path("doc.txt"), "old text that is longer than the new");
    ASSERT_TRUE(WriteFileAtomic(Path("doc.txt"), source()));
    EXPECT_EQ(Get(Path("doc.txt")), "one two three");

    // A second name: written in place, which gathers the pieces first.
    ASSERT_EQ(link(Path("doc.txt").c_str(), Path("other.txt").c_str()), 0);
    // Without this, other.txt would already hold the expected text and the check below would prove
    // nothing.
    Put(Path("doc.txt"), "x");
    ASSERT_TRUE(WriteFileAtomic(Path("doc.txt"), source()));
    EXPECT_EQ(Get(Path("other.txt")), "one two three");
}

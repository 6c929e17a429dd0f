#pragma once
// Documents between disk and editor in pieces: a large file is read, decoded and
// handed to the editor, and written back, a piece at a time, so no whole copy of
// the text is made on the way and the window can show progress. The one-stroke
// conversions (DocumentToEditor, EditorToDocument) are these run over one piece.
#include "core/codec/TextEncoding.h"
#include "core/formats/DocumentText.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace bq {

// The size of a piece: large enough that per-piece costs vanish, small enough to
// stay in the cache.
inline constexpr std::size_t kDocumentPiece = std::size_t(1) << 20;

// The most lines a document may have. The editor keeps an index entry (and, once
// bookmarks or highlighting use them, marker and state entries) for every line,
// so a text of nothing but line ends costs many times its size: 32 Mi lines of
// them take some 300 MB in the editor. Ordinary text reaches the size limit long
// before this one (32 Mi lines of 40 characters are 1.3 GB).
inline constexpr std::uint64_t kMostDocumentLines = std::uint64_t(1) << 25;

// A document's bytes a piece at a time, from the first byte again for each pass
// (a reader that must know the whole text before the first piece is decoded
// reads it twice).
class PieceReader {
public:
    virtual ~PieceReader() = default;
    // Starts again from the first byte; false when reading cannot start (Failure says why).
    virtual bool Rewind() = 0;
    // The next piece, valid until the next call; nothing at the end or after a failure.
    virtual std::optional<std::string_view> Next() = 0;
    // Why the pass ended early; empty while all is well.
    virtual std::string Failure() const = 0;
    // How far the pass has come, for a progress bar: Done() of Total() units.
    virtual std::uint64_t Done() const = 0;
    virtual std::uint64_t Total() const = 0;
};

// What has to be known of a Windows-1251 file before its first piece is decoded:
// its break style, whether it has lines, and the exact size of its editor text.
// Fed the file piece by piece.
class DocumentCensus {
public:
    void Add(std::string_view piece);
    LineBreak Style() const;
    std::uint64_t Size() const { return size_; }
    std::uint64_t Nuls() const { return nuls_; } // each ends a line and is dropped
    // The size of the editor text DocumentToEditor would make of the file.
    std::uint64_t EditorSize() const;
    // The lines the editor would hold (a final break adds no empty line).
    std::uint64_t Lines() const;

private:
    bool cr_ = false, lf_ = false, afterCr_ = false, endsWithBreak_ = false;
    std::uint64_t size_ = 0, nuls_ = 0, textBytes_ = 0, breaks_ = 0;
};

// Windows-1251 file bytes -> editor text (UTF-8, breaks in the document's style,
// none after the last line), piece by piece. Pieces may be cut anywhere: a break
// is written only once something follows it, so the file's final break adds no
// empty line, and a CR at a piece's end is matched with an LF starting the next.
class Cp1251DocumentDecoder {
public:
    explicit Cp1251DocumentDecoder(LineBreak style) : style_(style) {}
    // The editor text for `piece`, written into `buffer` (which only ever grows,
    // so one buffer serves every piece); valid until the buffer changes.
    std::string_view Decode(std::string_view piece, std::string& buffer);

private:
    LineBreak style_;
    bool pendingBreak_ = false; // a line ended and nothing has followed yet
    bool afterCr_ = false;      // the last byte seen was CR: an LF next belongs to it
};

// Where a piece of editor text starting at `start` should end, about `size`
// bytes on: never inside a UTF-8 sequence or between CR and LF.
std::size_t EditorPieceEnd(std::string_view utf8, std::size_t start, std::size_t size);

// Editor text -> file bytes in `e`, piece by piece (pieces cut by EditorPieceEnd):
// every break in the document's style, the byte-order mark before the first
// piece, one more break after the last (the last line ends with one too). For
// Windows-1251 the characters it has no byte for become `replacement` and are
// reported in `unfit`. A document with no lines is not written this way: it is
// the mark alone.
void EncodeDocumentPiece(std::string_view utf8, LineBreak style, TextEncoding e, bool first, bool last,
                         UnfitChars& unfit, std::string& out);

} // namespace bq

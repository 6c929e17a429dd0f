#pragma once
// Compressed documents (".zup"): the whole file is one zlib stream (RFC 1950) of
// the document's bytes, nothing before or after it.
#include "core/formats/DocumentPieces.h"
#include "core/formats/FileIO.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace bq {

// The save window's level list has four entries; position -> zlib level:
// 0 stored, 1 fastest, 2 zlib's default (6), 3 best. Other positions: nullopt.
constexpr int kZupLevelCount = 4;
std::optional<int> ZupZlibLevel(int position);
constexpr int kZupDefaultPosition = 2;

// The path a compressed document is written to: the file name's part from its
// last full stop on becomes ".zup"; a name without a full stop gets ".zup" added.
// Only the last path component is looked at ("a.d/report" -> "a.d/report.zup").
std::string ZupPath(std::string_view path);

// The save window's target: FOLDER/NAME, or nullopt when either box is empty or
// the name would leave nothing before ".zup" (a hidden, nameless file).
std::optional<std::string> ZupSaveTarget(std::string_view folder, std::string_view name);

// The stream for `text` at list position `position`; byte for byte what zlib's
// compress2 gives at the mapped level. Empty on a bad position or out of memory.
std::optional<std::string> CompressZup(std::string_view text, int position);

// Writes `text` compressed to ZupPath(path), replacing an existing file only once
// the new one is complete (a failed write leaves the old file as it was).
IoResult WriteZup(const std::string& path, int position, std::string_view text);
// The same to exactly `path`, without the extension rule.
IoResult WriteZupExact(const std::string& path, int position, std::string_view text);

// Largest unpacked text accepted by default: 1 GiB. A deflate stream can expand
// about a thousandfold, so without a ceiling a 1 MB file could demand gigabytes;
// 1 GiB is ten times the largest documents the editor is tuned for and still
// leaves room for the editor's own copy of the text on an ordinary machine.
constexpr std::size_t kZupMaxText = std::size_t(1) << 30;

enum class ZupStatus {
    Ok,           // the whole stream, checksum verified
    Incomplete,   // the file ends inside the stream: `text` is what could be recovered
    Empty,        // a file of no bytes: no stream at all
    NotZlib,      // no zlib header (gzip file, raw deflate, anything else)
    Damaged,      // bad deflate data, wrong checksum, or a preset dictionary
    TooLarge,     // unpacks to more than the byte limit (or more than memory allows)
    TooManyLines, // unpacks to more lines than the line limit
    ReadError,    // the file could not be read
};

// What an unpacked text may come to: its bytes, and its lines as the document
// reader splits them (CR LF, CR, LF and NUL each end one). The editor passes both;
// a text that only goes back to a file needs no line limit.
struct ZupLimits {
    std::size_t maxText = kZupMaxText;
    std::uint64_t maxLines = UINT64_MAX;
};

struct ZupReadResult {
    ZupStatus status = ZupStatus::Ok;
    std::string text;  // the unpacked bytes (all of them for Ok, the recovered part for Incomplete)
    std::string error; // one readable English line for every status but Ok

    // The text can be shown: complete, or recovered from an incomplete file.
    bool usable() const { return status == ZupStatus::Ok || status == ZupStatus::Incomplete; }
    bool incomplete() const { return status == ZupStatus::Incomplete; }
};

// Unpacks a stream a piece at a time, never holding more than one piece of the
// text, and stops as soon as the text passes a limit. After the last piece,
// Status() tells how the stream ended; Failure() is empty for Ok and Incomplete.
class ZupReader final : public PieceReader {
public:
    // The file at `path` (no extension rule), or a stream held in memory that
    // must outlive the reader.
    static std::unique_ptr<ZupReader> FromFile(std::string path, ZupLimits limits = {});
    static std::unique_ptr<ZupReader> FromBytes(std::string_view bytes, ZupLimits limits = {});
    ~ZupReader() override;

    // Opens the input and checks the zlib header: a file that is missing, empty or
    // not a compressed document fails here, before anything is unpacked.
    bool Rewind() override;
    std::optional<std::string_view> Next() override;
    std::string Failure() const override;
    // Packed bytes consumed, of the packed size.
    std::uint64_t Done() const override;
    std::uint64_t Total() const override;

    ZupStatus Status() const { return status_; }
    const std::string& Error() const { return error_; } // as in ZupReadResult
    std::uint64_t Unpacked() const { return census_.Size(); }

    class Source; // where the packed bytes come from

private:
    class State;
    ZupReader(std::unique_ptr<Source> source, ZupLimits limits);
    void Stop(ZupStatus status, std::string error);

    std::unique_ptr<Source> source_;
    std::unique_ptr<State> state_;
    ZupLimits limits_;
    DocumentCensus census_;
    ZupStatus status_ = ZupStatus::Ok;
    std::string error_;
    bool finished_ = true;
};

// Unpacks a stream held in memory. Bytes after the end of the stream are ignored.
ZupReadResult DecompressZup(std::string_view bytes, ZupLimits limits);
ZupReadResult DecompressZup(std::string_view bytes, std::size_t maxText = kZupMaxText);

// Reads and unpacks the file at `path` (no extension rule).
ZupReadResult ReadZup(const std::string& path, ZupLimits limits);
ZupReadResult ReadZup(const std::string& path, std::size_t maxText = kZupMaxText);

} // namespace bq

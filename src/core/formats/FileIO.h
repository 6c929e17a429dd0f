#pragma once
// Whole-file reading and crash-safe writing of byte strings.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace bq {

struct IoResult {
    bool ok = true;
    std::string error; // a readable reason when !ok, e.g. "No such file or directory"
    int code = 0;      // the errno behind it, when there is one
    explicit operator bool() const { return ok; }
};

// The largest file the program reads whole (documents, templates, quotations,
// macro and list files): a larger one is refused rather than exhausting memory.
inline constexpr std::uint64_t kLargestFile = std::uint64_t(1) << 31;

// Reads the whole of a file a user named. Only a regular file of at most `limit`
// bytes is read: a directory, a FIFO or a device such as /dev/zero is refused at
// once, without blocking, and so is a larger file, each with a readable reason.
IoResult ReadFileBytes(const std::string& path, std::string& out, std::uint64_t limit = kLargestFile);
// The descriptor of a file ReadFileBytes would take, open for reading (close it),
// or -1 with the reason in `why`.
int OpenRegularFile(const std::string& path, std::uint64_t limit, IoResult& why);
// The same checks without reading: whether ReadFileBytes would take the file.
IoResult CheckReadableFile(const std::string& path, std::uint64_t limit = kLargestFile);
// Everything an open descriptor gives until its end (standard input, a pipe), at
// most `limit` bytes.
IoResult ReadStream(int fd, std::string& out, std::uint64_t limit = kLargestFile);

// Writes the bytes so that the previous file survives any failure: the data goes
// to a temporary file beside the target, is flushed, and replaces the target in
// one rename. The target's permissions, owner, group and extended attributes are
// kept; a symlink is followed, so the file it points at is replaced and the link
// stays. An existing file the user may not write is refused. A file with several
// hard links, another user's file, and a file in a folder we may not create files
// in are written in place, with the new length reserved first so a full disk
// leaves the old bytes. The temporary file is named ".NAME.brisquill-save-XXXXXX";
// stale ones of an earlier, killed save of the same file are removed, and only those.
IoResult WriteFileAtomic(const std::string& path, std::string_view bytes);

// A file read piece by piece into one buffer that is used again for every
// piece, so a large file costs no memory of its size.
class FileReader {
public:
    FileReader() = default;
    ~FileReader();
    FileReader(const FileReader&) = delete;
    FileReader& operator=(const FileReader&) = delete;
    // Only a regular file of at most `limit` bytes, as ReadFileBytes takes.
    IoResult Open(const std::string& path, std::size_t pieceSize, std::uint64_t limit = kLargestFile);
    // The next piece, valid until the next call; nothing at the end, or after an
    // error (then Result() says which).
    std::optional<std::string_view> Next();
    const IoResult& Result() const { return result_; }

private:
    int fd_ = -1;
    std::string buffer_;
    IoResult result_;
};

// The same crash-safe write, of bytes produced piece by piece: `next` gives the
// next piece (valid until it is called again), nothing after the last. Only the
// in-place case, which must know the length first, gathers them all.
// A source may throw to stop the write; the target then stays as it was.
using PieceSource = std::function<std::optional<std::string_view>()>;
// A source of one piece, `bytes` (which must outlive it).
PieceSource OnePiece(std::string_view bytes);
IoResult WriteFileAtomic(const std::string& path, const PieceSource& next);

// The longest start of a file name (UTF-8) of at most `most` bytes that cuts no
// character in half.
std::string ShortenFileName(const std::string& name, std::size_t most);

// The back-up copy's name: ".bak" after the whole name ("notes.txt.bak"). A name
// too long to take four more bytes is shortened first, so the copy can be made.
std::string BackupFileName(const std::string& path);

bool FileExists(const std::string& path); // an existing regular file (or a link to one)

} // namespace bq

#pragma once
// Whole-file reading and crash-safe writing of byte strings.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace bq {

struct IoResult {
    bool ok = true;
    std::string error; // a readable reason when !ok, e.g. "No such file or directory"
    explicit operator bool() const { return ok; }
};

// Reads the whole file. A directory or an unreadable file is an error.
IoResult ReadFileBytes(const std::string& path, std::string& out);

// Writes the bytes so that the previous file survives any failure: the data goes
// to a temporary file beside the target, is flushed, and replaces the target in
// one rename. The target's permissions, owner, group and extended attributes are
// kept; a symlink is followed, so the file it points at is replaced and the link
// stays. An existing file the user may not write is refused. A file with several
// hard links, another user's file, and a file in a folder we may not create files
// in are written in place, with the new length reserved first so a full disk
// leaves the old bytes. Stale temporaries of an earlier, killed save are removed.
IoResult WriteFileAtomic(const std::string& path, std::string_view bytes);

// A file read piece by piece into one buffer that is used again for every
// piece, so a large file costs no memory of its size.
class FileReader {
public:
    FileReader() = default;
    ~FileReader();
    FileReader(const FileReader&) = delete;
    FileReader& operator=(const FileReader&) = delete;
    // A directory is an error.
    IoResult Open(const std::string& path, std::size_t pieceSize);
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

bool FileExists(const std::string& path); // an existing regular file (or a link to one)

} // namespace bq

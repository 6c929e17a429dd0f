#include "core/zup/Zup.h"

#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace bq {

std::optional<int> ZupZlibLevel(int position) {
    switch (position) {
    case 0:
        return 0;
    case 1:
        return Z_BEST_SPEED;
    case 2:
        return Z_DEFAULT_COMPRESSION;
    case 3:
        return Z_BEST_COMPRESSION;
    default:
        return std::nullopt;
    }
}

std::string ZupPath(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    const std::size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
    const std::size_t dot = path.rfind('.');
    const std::size_t keep = (dot == std::string_view::npos || dot < nameStart) ? path.size() : dot;
    std::string out(path.substr(0, keep));
    out += ".zup";
    return out;
}

std::optional<std::string> ZupSaveTarget(std::string_view folder, std::string_view name) {
    if (folder.empty() || name.empty()) return std::nullopt;
    std::string path(folder);
    if (path.back() != '/') path += '/';
    path += name;
    const std::string target = ZupPath(path);
    if (target.size() >= 5 && target.compare(target.size() - 5, 5, "/.zup") == 0) return std::nullopt;
    return path;
}

namespace {

// zlib counts in uInt; longer buffers are handed over in pieces of this size.
constexpr std::size_t kMaxPiece = UINT_MAX;

uInt Piece(std::size_t n) {
    return static_cast<uInt>(std::min(n, kMaxPiece));
}

// zlib writes into a small buffer that stays in the cache, and the result is
// appended from there: the text's own pages are touched once, never zero-filled.
constexpr std::size_t kScratch = 1 << 18;

// Ends the zlib stream on every way out, exceptions included.
struct DeflateEnd {
    z_stream* zs;
    ~DeflateEnd() { deflateEnd(zs); }
};
struct InflateEnd {
    z_stream* zs;
    ~InflateEnd() { inflateEnd(zs); }
};

} // namespace

namespace {

std::optional<std::string> Compress(std::string_view text, int level) {
    z_stream zs{};
    // compress2's own settings: deflate, 32 KiB window, memory level 8, default strategy.
    if (deflateInit2(&zs, level, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return std::nullopt;
    const DeflateEnd end{&zs};
    std::string out;
    // Reserved, not filled: only the pages the stream is written to are ever touched.
    out.reserve(deflateBound(&zs, static_cast<uLong>(text.size())));
    std::string scratch(kScratch, '\0');
    const Bytef* in = reinterpret_cast<const Bytef*>(text.data());
    std::size_t inLeft = text.size();
    int ret = Z_OK;
    while (ret == Z_OK) {
        if (zs.avail_in == 0) {
            zs.next_in = const_cast<Bytef*>(in);
            zs.avail_in = Piece(inLeft);
            in += zs.avail_in;
            inLeft -= zs.avail_in;
        }
        zs.next_out = reinterpret_cast<Bytef*>(scratch.data());
        zs.avail_out = static_cast<uInt>(scratch.size());
        ret = deflate(&zs, inLeft == 0 ? Z_FINISH : Z_NO_FLUSH);
        out.append(scratch.data(), scratch.size() - zs.avail_out);
        if (ret == Z_BUF_ERROR) ret = Z_OK; // only means "give me room or input"
    }
    if (ret != Z_STREAM_END) return std::nullopt;
    return out;
}

} // namespace

std::optional<std::string> CompressZup(std::string_view text, int position) {
    const std::optional<int> level = ZupZlibLevel(position);
    if (!level) return std::nullopt;
    try {
        return Compress(text, *level);
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

IoResult WriteZupExact(const std::string& path, int position, std::string_view text) {
    if (!ZupZlibLevel(position)) return IoResult{false, "unknown compression level"};
    std::optional<std::string> packed = CompressZup(text, position);
    if (!packed) return IoResult{false, "not enough memory to compress the text"};
    return WriteFileAtomic(path, *packed);
}

IoResult WriteZup(const std::string& path, int position, std::string_view text) {
    return WriteZupExact(ZupPath(path), position, text);
}

namespace {

// Pulls the stream in pieces: a whole buffer in memory, or a file read as it goes.
class Source {
public:
    virtual ~Source() = default;
    // The next piece; an empty one at the end. False (with `error`) on a read failure.
    virtual bool Next(std::string_view& piece, std::string& error) = 0;
};

class MemorySource : public Source {
public:
    explicit MemorySource(std::string_view bytes) : bytes_(bytes) {}
    bool Next(std::string_view& piece, std::string&) override {
        piece = bytes_.substr(0, kMaxPiece);
        bytes_.remove_prefix(piece.size());
        return true;
    }

private:
    std::string_view bytes_;
};

class FileSource : public Source {
public:
    explicit FileSource(int fd) : fd_(fd), buf_(1 << 18, '\0') {}
    ~FileSource() override { ::close(fd_); }
    bool Next(std::string_view& piece, std::string& error) override {
        for (;;) {
            const ssize_t n = ::read(fd_, buf_.data(), buf_.size());
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                error = std::strerror(errno);
                return false;
            }
            piece = std::string_view(buf_.data(), static_cast<std::size_t>(n));
            return true;
        }
    }

private:
    int fd_;
    std::string buf_;
};

ZupReadResult Fail(ZupStatus status, std::string error) {
    ZupReadResult r;
    r.status = status;
    r.error = std::move(error);
    return r;
}

// What the first two bytes say; nullopt when they open a zlib stream.
std::optional<ZupReadResult> CheckHeader(unsigned char cmf, unsigned char flg) {
    if (cmf == 0x1f && flg == 0x8b)
        return Fail(ZupStatus::NotZlib, "this is a gzip file, not a compressed document");
    if ((cmf & 0x0f) != Z_DEFLATED || (cmf >> 4) > 7 || ((cmf << 8) | flg) % 31 != 0)
        return Fail(ZupStatus::NotZlib, "this is not a compressed document (no zlib header)");
    if (flg & 0x20) return Fail(ZupStatus::Damaged, "the compressed data needs a preset dictionary");
    return std::nullopt;
}

std::string SizeText(std::size_t bytes) {
    if (bytes >= (std::size_t(1) << 20)) return std::to_string(bytes >> 20) + " MB";
    return std::to_string(bytes) + " bytes";
}

ZupReadResult Unpack(Source& source, std::size_t sizeHint, std::size_t maxText) {
    std::string_view piece;
    std::string error;
    if (!source.Next(piece, error)) return Fail(ZupStatus::ReadError, error);
    if (piece.empty()) return Fail(ZupStatus::Empty, "the file is empty");

    // The header decides "not ours" before any inflating (a piece holds both bytes
    // unless the whole input is one byte long).
    std::string small;
    std::string_view head = piece;
    if (head.size() < 2) {
        small.assign(piece);
        while (small.size() < 2) {
            if (!source.Next(piece, error)) return Fail(ZupStatus::ReadError, error);
            if (piece.empty()) break;
            small.append(piece);
        }
        head = small;
    }
    if (head.size() < 2) {
        const unsigned char cmf = static_cast<unsigned char>(head[0]);
        if ((cmf & 0x0f) != Z_DEFLATED || (cmf >> 4) > 7)
            return Fail(ZupStatus::NotZlib, "this is not a compressed document (no zlib header)");
        return Fail(ZupStatus::Incomplete, "the file ends before the compressed text is complete");
    }
    if (auto bad = CheckHeader(static_cast<unsigned char>(head[0]), static_cast<unsigned char>(head[1])))
        return *bad;

    z_stream zs{};
    if (inflateInit(&zs) != Z_OK) return Fail(ZupStatus::TooLarge, "not enough memory to unpack the file");
    const InflateEnd end{&zs};
    ZupReadResult r;
    std::string& out = r.text;
    out.reserve(std::min(maxText, std::max<std::size_t>(sizeHint, kScratch)));
    std::string scratch(kScratch, '\0');
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(head.data()));
    zs.avail_in = static_cast<uInt>(head.size());
    bool atEnd = false;
    int ret = Z_OK;
    for (;;) {
        if (zs.avail_in == 0 && !atEnd) {
            if (!source.Next(piece, error)) return Fail(ZupStatus::ReadError, error);
            atEnd = piece.empty();
            zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(piece.data()));
            zs.avail_in = static_cast<uInt>(piece.size());
        }
        zs.next_out = reinterpret_cast<Bytef*>(scratch.data());
        zs.avail_out = static_cast<uInt>(scratch.size());
        ret = inflate(&zs, Z_NO_FLUSH);
        const std::size_t got = scratch.size() - zs.avail_out;
        if (got > maxText - out.size())
            return Fail(ZupStatus::TooLarge,
                        "the document unpacks to more than " + SizeText(maxText) + ", too large to open");
        if (out.size() + got > out.capacity()) // grow, but never past the ceiling
            out.reserve(std::min(maxText, std::max(out.capacity() * 2, out.size() + got)));
        out.append(scratch.data(), got);
        if (ret == Z_STREAM_END) break;
        if (ret == Z_OK) continue;
        if (ret == Z_BUF_ERROR && (zs.avail_out == 0 || (zs.avail_in == 0 && !atEnd)))
            continue; // wants room or input
        break;
    }
    if (ret == Z_STREAM_END) return r;
    if (ret == Z_BUF_ERROR) {
        // The input ran out inside the stream: keep what came out of it.
        r.status = ZupStatus::Incomplete;
        r.error = "the file ends before the compressed text is complete";
        return r;
    }
    const std::string why = zs.msg ? zs.msg : "";
    if (ret == Z_MEM_ERROR) return Fail(ZupStatus::TooLarge, "not enough memory to unpack the file");
    if (ret == Z_NEED_DICT) return Fail(ZupStatus::Damaged, "the compressed data needs a preset dictionary");
    return Fail(ZupStatus::Damaged, "the compressed data is damaged" + (why.empty() ? "" : " (" + why + ")"));
}

// A text too large for the memory there is fails like one too large to open.
ZupReadResult UnpackGuarded(Source& source, std::size_t sizeHint, std::size_t maxText) {
    try {
        return Unpack(source, sizeHint, maxText);
    } catch (const std::bad_alloc&) {
        return Fail(ZupStatus::TooLarge, "not enough memory to unpack the file");
    }
}

// A first guess at the unpacked size, only reserved (untouched pages cost nothing):
// text usually shrinks to a third or a quarter, repetitive text much further.
std::size_t Guess(std::size_t packed) {
    return packed > SIZE_MAX / 8 ? SIZE_MAX : packed * 8;
}

} // namespace

ZupReadResult DecompressZup(std::string_view bytes, std::size_t maxText) {
    MemorySource source(bytes);
    return UnpackGuarded(source, Guess(bytes.size()), maxText);
}

ZupReadResult ReadZup(const std::string& path, std::size_t maxText) {
    // Only a regular file, as documents are read: a FIFO or a device is refused at once.
    IoResult opened;
    const int fd = OpenRegularFile(path, kLargestFile, opened);
    if (fd < 0) return Fail(ZupStatus::ReadError, opened.error);
    struct stat st;
    const std::size_t hint = fstat(fd, &st) == 0 ? static_cast<std::size_t>(st.st_size) : 0;
    FileSource source(fd);
    return UnpackGuarded(source, Guess(hint), maxText);
}

} // namespace bq

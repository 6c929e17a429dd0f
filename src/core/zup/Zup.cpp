#include "core/zup/Zup.h"

#include "core/formats/FileIO.h"

#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <memory>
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
// It is never larger than what it can be asked to hold, and never filled: a
// small document or a small limit costs no large allocation.
constexpr std::size_t kScratch = 1 << 18;
constexpr std::size_t kLeastScratch = 1 << 12;

std::size_t ScratchFor(std::uint64_t most) {
    return static_cast<std::size_t>(std::clamp<std::uint64_t>(most, kLeastScratch, kScratch));
}

// A first guess at the unpacked size, only reserved (untouched pages cost nothing):
// text usually shrinks to a third or a quarter, repetitive text much further.
std::size_t Guess(std::uint64_t packed) {
    return packed > SIZE_MAX / 8 ? SIZE_MAX : static_cast<std::size_t>(packed * 8);
}

// A buffer of `n` bytes, left as it comes (zlib writes before anything reads).
struct Scratch {
    explicit Scratch(std::size_t n = 0) : bytes(n ? new char[n] : nullptr), size(n) {}
    std::unique_ptr<char[]> bytes;
    std::size_t size;
    char* data() { return bytes.get(); }
};

// Ends the zlib stream on every way out, exceptions included.
struct DeflateEnd {
    z_stream* zs;
    ~DeflateEnd() { deflateEnd(zs); }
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
    Scratch scratch(ScratchFor(deflateBound(&zs, static_cast<uLong>(text.size()))));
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
        zs.avail_out = static_cast<uInt>(scratch.size);
        ret = deflate(&zs, inLeft == 0 ? Z_FINISH : Z_NO_FLUSH);
        out.append(scratch.data(), scratch.size - zs.avail_out);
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

// Pulls the packed stream in pieces: a whole buffer in memory, or a file read as it goes.
class ZupReader::Source {
public:
    virtual ~Source() = default;
    // Back to the first byte; false (with `error`) when the input cannot be read.
    virtual bool Open(std::string& error) = 0;
    // The next piece; an empty one at the end. False (with `error`) on a read failure.
    virtual bool Next(std::string_view& piece, std::string& error) = 0;
    virtual std::uint64_t Size() const = 0;
};

namespace {

class MemorySource final : public ZupReader::Source {
public:
    explicit MemorySource(std::string_view bytes) : all_(bytes) {}
    bool Open(std::string&) override {
        left_ = all_;
        return true;
    }
    bool Next(std::string_view& piece, std::string&) override {
        piece = left_.substr(0, kMaxPiece);
        left_.remove_prefix(piece.size());
        return true;
    }
    std::uint64_t Size() const override { return all_.size(); }

private:
    std::string_view all_, left_;
};

class FileSource final : public ZupReader::Source {
public:
    explicit FileSource(std::string path) : path_(std::move(path)) {}
    ~FileSource() override { Close(); }
    bool Open(std::string& error) override {
        Close();
        // Only a regular file, as documents are read: a FIFO or a device is refused at once.
        IoResult opened;
        fd_ = OpenRegularFile(path_, kLargestFile, opened);
        if (fd_ < 0) {
            error = opened.error;
            return false;
        }
        struct stat st;
        size_ = fstat(fd_, &st) == 0 ? static_cast<std::uint64_t>(st.st_size) : 0;
        if (buf_.empty()) buf_.assign(1 << 18, '\0');
        return true;
    }
    bool Next(std::string_view& piece, std::string& error) override {
        for (;;) {
            const ssize_t n = fd_ < 0 ? 0 : ::read(fd_, buf_.data(), buf_.size());
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                error = std::strerror(errno);
                return false;
            }
            piece = std::string_view(buf_.data(), static_cast<std::size_t>(n));
            return true;
        }
    }
    std::uint64_t Size() const override { return size_; }

private:
    void Close() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }
    std::string path_;
    int fd_ = -1;
    std::uint64_t size_ = 0;
    std::string buf_;
};

// What the first two bytes say; nullopt when they open a zlib stream.
std::optional<std::pair<ZupStatus, const char*>> CheckHeader(unsigned char cmf, unsigned char flg) {
    if (cmf == 0x1f && flg == 0x8b)
        return std::pair{ZupStatus::NotZlib, "this is a gzip file, not a compressed document"};
    if ((cmf & 0x0f) != Z_DEFLATED || (cmf >> 4) > 7 || ((cmf << 8) | flg) % 31 != 0)
        return std::pair{ZupStatus::NotZlib, "this is not a compressed document (no zlib header)"};
    if (flg & 0x20) return std::pair{ZupStatus::Damaged, "the compressed data needs a preset dictionary"};
    return std::nullopt;
}

std::string SizeText(std::size_t bytes) {
    if (bytes >= (std::size_t(1) << 20)) return std::to_string(bytes >> 20) + " MB";
    return std::to_string(bytes) + " bytes";
}

const char* const kIncomplete = "the file ends before the compressed text is complete";

} // namespace

// The inflater and the piece of packed input it is working on.
class ZupReader::State {
public:
    State() = default;
    ~State() {
        if (live) inflateEnd(&zs);
    }
    z_stream zs{};
    bool live = false;
    bool inputEnded = false;
    std::string head;       // the header bytes when the first piece held fewer than two
    std::uint64_t consumed = 0;
    Scratch scratch;
};

ZupReader::ZupReader(std::unique_ptr<Source> source, ZupLimits limits)
    : source_(std::move(source)), limits_(limits) {}

ZupReader::~ZupReader() = default;

std::unique_ptr<ZupReader> ZupReader::FromFile(std::string path, ZupLimits limits) {
    return std::unique_ptr<ZupReader>(new ZupReader(std::make_unique<FileSource>(std::move(path)), limits));
}

std::unique_ptr<ZupReader> ZupReader::FromBytes(std::string_view bytes, ZupLimits limits) {
    return std::unique_ptr<ZupReader>(new ZupReader(std::make_unique<MemorySource>(bytes), limits));
}

void ZupReader::Stop(ZupStatus status, std::string error) {
    status_ = status;
    error_ = std::move(error);
    finished_ = true;
    state_.reset();
}

std::string ZupReader::Failure() const {
    return status_ == ZupStatus::Ok || status_ == ZupStatus::Incomplete ? std::string() : error_;
}

std::uint64_t ZupReader::Done() const { return state_ ? state_->consumed : Total(); }
std::uint64_t ZupReader::Total() const { return source_->Size(); }

bool ZupReader::Rewind() {
    state_.reset();
    census_ = DocumentCensus();
    status_ = ZupStatus::Ok;
    error_.clear();
    finished_ = false;
    std::string error;
    if (!source_->Open(error)) {
        Stop(ZupStatus::ReadError, error);
        return false;
    }
    auto state = std::make_unique<State>();
    // The header decides "not ours" before any inflating (a piece holds both bytes
    // unless the whole input is one byte long).
    std::string_view piece;
    while (state->head.size() < 2) {
        if (!source_->Next(piece, error)) {
            Stop(ZupStatus::ReadError, error);
            return false;
        }
        if (piece.empty()) break;
        state->head.append(piece);
    }
    const std::string& head = state->head;
    if (head.empty()) {
        Stop(ZupStatus::Empty, "the file is empty");
        return false;
    }
    if (head.size() < 2) {
        const unsigned char cmf = static_cast<unsigned char>(head[0]);
        if ((cmf & 0x0f) != Z_DEFLATED || (cmf >> 4) > 7) {
            Stop(ZupStatus::NotZlib, "this is not a compressed document (no zlib header)");
            return false;
        }
        Stop(ZupStatus::Incomplete, kIncomplete); // nothing to recover, but nothing wrong seen
        return true;
    }
    if (auto bad = CheckHeader(static_cast<unsigned char>(head[0]), static_cast<unsigned char>(head[1]))) {
        Stop(bad->first, bad->second);
        return false;
    }
    if (inflateInit(&state->zs) != Z_OK) {
        Stop(ZupStatus::TooLarge, "not enough memory to unpack the file");
        return false;
    }
    state->live = true;
    state->inputEnded = false;
    state->zs.next_in = reinterpret_cast<Bytef*>(state->head.data());
    state->zs.avail_in = static_cast<uInt>(state->head.size());
    state->consumed = state->head.size();
    // One byte past the limit is enough to see that the limit is passed, and a small
    // document needs no large buffer (a larger one than guessed only takes more rounds).
    state->scratch = Scratch(ScratchFor(std::min(std::uint64_t(limits_.maxText) + 1, Guess(Total()))));
    state_ = std::move(state);
    return true;
}

std::optional<std::string_view> ZupReader::Next() {
    if (finished_ || !state_) return std::nullopt;
    State& st = *state_;
    z_stream& zs = st.zs;
    std::string error;
    for (;;) {
        if (zs.avail_in == 0 && !st.inputEnded) {
            std::string_view piece;
            if (!source_->Next(piece, error)) {
                Stop(ZupStatus::ReadError, error);
                return std::nullopt;
            }
            st.inputEnded = piece.empty();
            st.consumed += piece.size();
            zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(piece.data()));
            zs.avail_in = static_cast<uInt>(piece.size());
        }
        zs.next_out = reinterpret_cast<Bytef*>(st.scratch.data());
        zs.avail_out = static_cast<uInt>(st.scratch.size);
        const int ret = inflate(&zs, Z_NO_FLUSH);
        const std::size_t got = st.scratch.size - zs.avail_out;
        if (got > limits_.maxText - census_.Size()) {
            Stop(ZupStatus::TooLarge,
                 "the document unpacks to more than " + SizeText(limits_.maxText) + ", too large to open");
            return std::nullopt;
        }
        const std::string_view out(st.scratch.data(), got);
        census_.Add(out);
        if (census_.Lines() > limits_.maxLines) {
            Stop(ZupStatus::TooManyLines,
                 "the document has more than " + std::to_string(limits_.maxLines) + " lines, too many to open");
            return std::nullopt;
        }
        const bool wantsMore =
            ret == Z_OK || (ret == Z_BUF_ERROR && (zs.avail_out == 0 || (zs.avail_in == 0 && !st.inputEnded)));
        if (ret == Z_STREAM_END) {
            finished_ = true; // status Ok; the state stays until the piece has been used
        } else if (!wantsMore) {
            const std::string why = zs.msg ? zs.msg : "";
            if (ret == Z_BUF_ERROR) // the input ran out inside the stream: keep what came out of it
                status_ = ZupStatus::Incomplete, error_ = kIncomplete, finished_ = true;
            else if (ret == Z_MEM_ERROR)
                status_ = ZupStatus::TooLarge, error_ = "not enough memory to unpack the file", finished_ = true;
            else if (ret == Z_NEED_DICT)
                status_ = ZupStatus::Damaged, error_ = "the compressed data needs a preset dictionary", finished_ = true;
            else
                status_ = ZupStatus::Damaged,
                error_ = "the compressed data is damaged" + (why.empty() ? "" : " (" + why + ")"), finished_ = true;
            // A damaged stream is a failure: the pieces it gave so far are not to be used.
            if (status_ != ZupStatus::Incomplete) {
                state_.reset();
                return std::nullopt;
            }
        }
        if (got > 0) return out;
        if (finished_) {
            state_.reset();
            return std::nullopt;
        }
    }
}

namespace {

ZupReadResult ReadAll(ZupReader& reader, std::size_t maxText) {
    ZupReadResult r;
    try {
        if (reader.Rewind()) {
            r.text.reserve(std::min<std::size_t>(maxText, std::max<std::size_t>(Guess(reader.Total()), kLeastScratch)));
            while (const std::optional<std::string_view> piece = reader.Next()) {
                if (r.text.size() + piece->size() > r.text.capacity()) // grow, but never past the ceiling
                    r.text.reserve(std::min(maxText, std::max(r.text.capacity() * 2, r.text.size() + piece->size())));
                r.text.append(*piece);
            }
        }
    } catch (const std::bad_alloc&) {
        // A text too large for the memory there is fails like one too large to open.
        ZupReadResult f;
        f.status = ZupStatus::TooLarge;
        f.error = "not enough memory to unpack the file";
        return f;
    }
    r.status = reader.Status();
    r.error = reader.Error();
    if (!r.usable()) r.text.clear();
    return r;
}

} // namespace

ZupReadResult DecompressZup(std::string_view bytes, ZupLimits limits) {
    return ReadAll(*ZupReader::FromBytes(bytes, limits), limits.maxText);
}

ZupReadResult DecompressZup(std::string_view bytes, std::size_t maxText) {
    return DecompressZup(bytes, ZupLimits{maxText, UINT64_MAX});
}

ZupReadResult ReadZup(const std::string& path, ZupLimits limits) {
    return ReadAll(*ZupReader::FromFile(path, limits), limits.maxText);
}

ZupReadResult ReadZup(const std::string& path, std::size_t maxText) {
    return ReadZup(path, ZupLimits{maxText, UINT64_MAX});
}

} // namespace bq

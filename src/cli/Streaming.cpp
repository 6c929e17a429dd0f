// Piece-by-piece reading and writing for the commands whose functions need no
// more than a bounded look back, so a long or endless input never piles up.
#include "cli/Tool.h"

#include "core/codec/Cp1251.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace bq::cli {

namespace {

constexpr std::size_t kPiece = 64 * 1024;

// How many bytes at the end of `s` start a UTF-8 sequence that the next piece
// completes; they wait for it so no character is cut in two.
std::size_t IncompleteUtf8Tail(std::string_view s) {
    const std::size_t n = s.size();
    for (std::size_t back = 1; back <= 3 && back <= n; ++back) {
        const auto c = static_cast<unsigned char>(s[n - back]);
        if ((c & 0xC0) == 0x80) continue; // a continuation byte: look further back
        if (c < 0xC0) return 0;
        const std::size_t length = (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 1;
        return length > back ? back : 0;
    }
    return 0;
}

class Input {
public:
    explicit Input(const std::string& file) : stdin_(file.empty() || file == "-"), name_(file) {
        if (stdin_) CheckStandardInput();
        fd_ = stdin_ ? 0 : ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd_ < 0) Fail(errno);
    }
    ~Input() {
        if (!stdin_ && fd_ >= 0) ::close(fd_);
    }
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // Appends up to kPiece bytes; false at the end of the input.
    bool Read(std::string& buffer) {
        const std::size_t at = buffer.size();
        buffer.resize(at + kPiece);
        for (;;) {
            const ssize_t got = ::read(fd_, buffer.data() + at, kPiece);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) Fail(errno);
            buffer.resize(at + static_cast<std::size_t>(got));
            return got > 0;
        }
    }

private:
    [[noreturn]] void Fail(int err) const {
        throw UsageError("cannot read " + (stdin_ ? std::string("standard input") : name_) + ": " +
                         std::strerror(err));
    }
    bool stdin_;
    std::string name_;
    int fd_ = -1;
};

} // namespace

void Context::StreamText(const std::string& file, const PieceFunction& piece,
                         const std::function<std::string()>& finish) const {
    Input in(file);
    std::string raw;
    for (bool more = true; more;) {
        more = in.Read(raw);
        std::string_view ready = raw;
        if (more && utf8) ready.remove_suffix(IncompleteUtf8Tail(ready));
        if (!ready.empty() || !more) {
            const std::string result = utf8 ? piece(FittingCp1251(ready)) : piece(ready);
            if (!result.empty()) WriteText(result);
        }
        raw.erase(0, ready.size());
    }
    if (finish) {
        const std::string rest = finish();
        if (!rest.empty()) WriteText(rest);
    }
}

} // namespace bq::cli

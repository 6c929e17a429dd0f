/*
 * Moves tagged, length-prefixed messages over a stream socket, whole or not at all as far as the
 * caller is told. SendMessage and ReceiveMessage build on two loops that carry on after partial
 * transfers and interrupting signals. With a wait function each transfer is non-blocking and the
 * function decides how long to go on; without one the calls block. After any status but Ok the
 * stream may stand in the middle of a message, so the conversation cannot simply be resumed.
 */
#include "pluginhost/RunnerProtocol.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>

namespace bq::runner {

namespace {

constexpr std::size_t kFirstPayloadPiece = std::size_t(1) << 16;

// MSG_NOSIGNAL: a peer that died must give an error here, not a SIGPIPE that would
// end the editor.
IoStatus WriteAll(int fd, const char* p, size_t n, const WaitFn& wait) {
    // MSG_DONTWAIT makes just this call non-blocking, so the descriptor itself needs no O_NONBLOCK
    // and a full buffer leads to wait.
    const int flags = MSG_NOSIGNAL | (wait ? MSG_DONTWAIT : 0);
    while (n > 0) {
        const ssize_t k = send(fd, p, n, flags);
        if (k > 0) {
            p += k;
            n -= static_cast<size_t>(k);
            continue;
        }
        if (k < 0 && errno == EINTR) continue;
        if (k < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && wait) {
            if (!wait(fd, POLLOUT)) return IoStatus::GaveUp;
            continue;
        }
        return (k < 0 && (errno == EPIPE || errno == ECONNRESET)) ? IoStatus::Closed : IoStatus::Failed;
    }
    return IoStatus::Ok;
}

IoStatus ReadAll(int fd, char* p, size_t n, const WaitFn& wait) {
    const int flags = wait ? MSG_DONTWAIT : 0;
    while (n > 0) {
        const ssize_t k = recv(fd, p, n, flags);
        if (k > 0) {
            p += k;
            n -= static_cast<size_t>(k);
            continue;
        }
        // Zero bytes means the peer closed its end, even when part of the message has already
        // arrived.
        if (k == 0) return IoStatus::Closed;
        if (errno == EINTR) continue;
        if ((errno == EAGAIN || errno == EWOULDBLOCK) && wait) {
            if (!wait(fd, POLLIN)) return IoStatus::GaveUp;
            continue;
        }
        return errno == ECONNRESET ? IoStatus::Closed : IoStatus::Failed;
    }
    return IoStatus::Ok;
}

} // namespace

IoStatus SendMessage(int fd, Tag tag, std::string_view payload, const WaitFn& wait) {
    if (payload.size() > kMaxPayload) return IoStatus::Failed;
    std::string head;
    AppendU32(head, static_cast<std::uint32_t>(tag));
    AppendU32(head, static_cast<std::uint32_t>(payload.size()));
    const IoStatus s = WriteAll(fd, head.data(), head.size(), wait);
    if (s != IoStatus::Ok) return s;
    // An empty payload sends nothing more, as the loop ends at once with Ok.
    return WriteAll(fd, payload.data(), payload.size(), wait);
}

IoStatus ReceiveMessage(int fd, Tag& tag, std::string& payload, const WaitFn& wait) {
    char head[8];
    const IoStatus s = ReadAll(fd, head, sizeof head, wait);
    if (s != IoStatus::Ok) return s;
    std::uint32_t t = 0, len = 0;
    ReadU32({head, 8}, 0, t);
    ReadU32({head, 8}, 4, len);
    if (len > kMaxPayload) return IoStatus::Failed;
    tag = static_cast<Tag>(t);
    // Room grows with what has arrived, never ahead of it by more than it holds: a
    // header that claims gigabytes (a runner whose memory a plugin damaged) costs
    // nothing until the bytes really come.
    payload.clear();
    while (payload.size() < len) {
        const std::size_t have = payload.size();
        // The first piece is at most 65536 bytes, and each later one at most doubles the buffer. A
        // length of 200000 is read as 65536, 65536 and then the remaining 68928.
        const std::size_t chunk = std::min<std::size_t>(len - have, std::max<std::size_t>(have, kFirstPayloadPiece));
        payload.resize(have + chunk);
        const IoStatus r = ReadAll(fd, payload.data() + have, chunk, wait);
        if (r != IoStatus::Ok) {
            // Drops the piece that did not arrive whole, so no zero filler passes for received
            // data.
            payload.resize(have);
            return r;
        }
    }
    return IoStatus::Ok;
}

void AppendU32(std::string& out, std::uint32_t v) {
    out.append(reinterpret_cast<const char*>(&v), sizeof v);
}

void AppendU64(std::string& out, std::uint64_t v) {
    out.append(reinterpret_cast<const char*>(&v), sizeof v);
}

bool ReadU32(std::string_view in, size_t at, std::uint32_t& v) {
    // A field that would run past the end leaves v untouched.
    if (in.size() < at + sizeof v) return false;
    std::memcpy(&v, in.data() + at, sizeof v);
    return true;
}

bool ReadU64(std::string_view in, size_t at, std::uint64_t& v) {
    if (in.size() < at + sizeof v) return false;
    std::memcpy(&v, in.data() + at, sizeof v);
    return true;
}

} // namespace bq::runner

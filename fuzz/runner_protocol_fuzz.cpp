// libFuzzer target for the conversation with brisquill-plugin-runner: the input is
// what arrives on the socket. Every message read is one the stream really holds
// (no payload longer than the bytes that came), reading never takes memory for more
// than arrived, the fields inside payloads are read only where they are, and each
// message sent again arrives unchanged.
#include "FuzzSupport.h"
#include "pluginhost/RunnerProtocol.h"

#include <cstddef>
#include <cstdint>
#include <poll.h>
#include <string>
#include <string_view>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using namespace bq::runner;

struct Pair {
    int fd[2] = {-1, -1};
    Pair() {
        if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fd) != 0) std::abort();
    }
    ~Pair() {
        close(fd[0]);
        close(fd[1]);
    }
};

void Feed(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (n <= 0) std::abort();
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    shutdown(fd, SHUT_WR);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 65536) return 0; // the socket's buffer holds it all at once
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // The editor's side waits with a function, the runner's blocks: both read alike.
    for (const bool withWait : {false, true}) {
        Pair in;
        Feed(in.fd[1], bytes);
        const WaitFn wait = withWait ? WaitFn([](int fd, short events) {
            pollfd p{fd, events, 0};
            return poll(&p, 1, 1000) > 0;
        })
                                     : WaitFn();
        std::size_t consumed = 0;
        Tag tag{};
        std::string payload;
        for (;;) {
            const IoStatus s = ReceiveMessage(in.fd[0], tag, payload, wait);
            if (s != IoStatus::Ok) {
                FUZZ_CHECK(s == IoStatus::Closed || s == IoStatus::Failed);
                break;
            }
            consumed += 8 + payload.size();
            FUZZ_CHECK(consumed <= size);
            FUZZ_CHECK(payload.size() <= kMaxPayload);
            FUZZ_CHECK(payload.capacity() <= 2 * size + 65536 + 64); // memory for what came, not for what was claimed

            // The fixed fields: present exactly when the payload is long enough.
            std::uint32_t u32 = 0;
            std::uint64_t u64 = 0;
            FUZZ_CHECK(ReadU32(payload, 4, u32) == (payload.size() >= 8));
            FUZZ_CHECK(ReadU64(payload, 8, u64) == (payload.size() >= 16));

            // Sent again, it arrives as it was. One connection serves every echo: each
            // message is read whole before the next is sent, so it is empty between them.
            static const Pair echo;
            FUZZ_CHECK(SendMessage(echo.fd[1], tag, payload) == IoStatus::Ok);
            Tag t2{};
            std::string p2;
            FUZZ_CHECK(ReceiveMessage(echo.fd[0], t2, p2) == IoStatus::Ok);
            FUZZ_CHECK(t2 == tag && p2 == payload);
        }
    }
    return 0;
}

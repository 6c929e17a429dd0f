// The message framing between the editor and the plugin runner.
#include "pluginhost/RunnerProtocol.h"

#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <sys/socket.h>
#include <unistd.h>

using namespace bq::runner;

namespace {

struct SocketPair {
    int fd[2] = {-1, -1};
    SocketPair() { EXPECT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, fd), 0); }
    ~SocketPair() {
        close(fd[0]);
        close(fd[1]);
    }
};

} // namespace

// Messages arrive as sent, the empty payload and bytes of every value included.
TEST(RunnerProtocol, MessagesArriveAsSent) {
    SocketPair s;
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    for (const std::string& payload : {std::string(), all, std::string(300000, 'x')}) {
        std::string got;
        Tag tag{};
        std::thread writer([&] { EXPECT_EQ(SendMessage(s.fd[1], Tag::Text, payload), IoStatus::Ok); });
        EXPECT_EQ(ReceiveMessage(s.fd[0], tag, got), IoStatus::Ok);
        writer.join();
        EXPECT_EQ(tag, Tag::Text);
        EXPECT_TRUE(got == payload);
    }
}

// A header that claims far more than comes (a runner whose memory a plugin damaged)
// ends with the socket closing, and takes memory only for the bytes that came.
TEST(RunnerProtocol, AHeaderClaimingGigabytesTakesNoMemoryForThem) {
    SocketPair s;
    std::string bytes;
    AppendU32(bytes, static_cast<std::uint32_t>(Tag::Text));
    AppendU32(bytes, 0x7FFFFFF0);
    bytes += "only a little";
    ASSERT_EQ(write(s.fd[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    shutdown(s.fd[1], SHUT_WR);
    Tag tag{};
    std::string got;
    EXPECT_EQ(ReceiveMessage(s.fd[0], tag, got), IoStatus::Closed);
    EXPECT_LT(got.capacity(), std::size_t(1) << 20);

    // Above the largest payload at all: refused at once.
    SocketPair t;
    std::string huge;
    AppendU32(huge, static_cast<std::uint32_t>(Tag::Text));
    AppendU32(huge, 0x80000000u);
    ASSERT_EQ(write(t.fd[1], huge.data(), huge.size()), static_cast<ssize_t>(huge.size()));
    EXPECT_EQ(ReceiveMessage(t.fd[0], tag, got), IoStatus::Failed);
}

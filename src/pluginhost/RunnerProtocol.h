#pragma once
// The conversation between the editor and brisquill-plugin-runner over one stream
// socket. Every message is [u32 tag][u32 length][length bytes], in the machine's own
// byte order (both ends are the same build). The editor sends one request and waits
// for its reply; the runner answers each request with exactly one reply.
//
//   runner, after loading:  Hello(magic, exports) or LoadFailed(reason)
//   Caption                 -> Text(caption) or Failed
//   Init(u64 app, u64 main) -> Done
//   EditText/EditLine/ParseEx(text) -> Text(result)   result slot emptied before each call
//   Parse(text)             -> Done
//   About                   -> Done or Failed
//   Quit                    -> Bye, then the runner unloads the library and exits
// A request for an export the library lacks gets Failed. A crash, a hang or an exit
// inside the plugin shows as the socket closing or as no reply.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace bq::runner {

// Which exports the library has (Hello).
enum Export : std::uint32_t {
    kHasMarker = 1u << 0, // BRQVPlugin
    kHasGetCaption = 1u << 1,
    kHasInit = 1u << 2,
    kHasEditText = 1u << 3,
    kHasEditLine = 1u << 4,
    kHasParse = 1u << 5,
    kHasParseEx = 1u << 6,
    kHasAbout = 1u << 7,
};

enum class Tag : std::uint32_t {
    // requests
    Caption = 1,
    Init,
    EditText,
    EditLine,
    Parse,
    ParseEx,
    About,
    Quit,
    // replies
    Hello = 0x100,
    LoadFailed,
    Text,
    Done,
    Failed,
    Bye,
};

inline constexpr std::uint32_t kMagic = 0x56515242; // "BRQV"
// Texts cross the plugin boundary with a 32-bit signed length.
inline constexpr std::uint32_t kMaxPayload = 0x7FFFFFFF;

// Called when the socket is not ready for `events` (POLLIN or POLLOUT); false gives
// up. An empty function means the socket blocks (the runner's side).
using WaitFn = std::function<bool(int fd, short events)>;

enum class IoStatus { Ok, Closed, Failed, GaveUp };

IoStatus SendMessage(int fd, Tag tag, std::string_view payload, const WaitFn& wait = {});
// Payloads longer than kMaxPayload are refused (Failed).
IoStatus ReceiveMessage(int fd, Tag& tag, std::string& payload, const WaitFn& wait = {});

// Fixed-size fields inside payloads.
void AppendU32(std::string& out, std::uint32_t v);
void AppendU64(std::string& out, std::uint64_t v);
bool ReadU32(std::string_view in, size_t at, std::uint32_t& v);
bool ReadU64(std::string_view in, size_t at, std::uint64_t& v);

} // namespace bq::runner

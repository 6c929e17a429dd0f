#include "core/codepages/Utf8Check.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace bq {

namespace {

// The states, each stored as its bit offset in a table row: row[byte] >> state
// leaves the next state in the low six bits. Error is a trap: every byte keeps it.
enum : std::uint64_t {
    kAccept = 0,
    kError = 6,
    kTail1 = 12, // one continuation byte 80-BF to go
    kTail2 = 18,
    kTail3 = 24,
    kAfterE0 = 30, // A0-BF next (no overlong three-byte forms)
    kAfterED = 36, // 80-9F next (no surrogates)
    kAfterF0 = 42, // 90-BF next (no overlong four-byte forms)
    kAfterF4 = 48, // 80-8F next (nothing above U+10FFFF)
};

constexpr std::array<std::uint64_t, 256> MakeRows() {
    std::array<std::uint64_t, 256> rows{};
    for (unsigned b = 0; b < 256; ++b) {
        auto next = [b](std::uint64_t state) -> std::uint64_t {
            const bool cont = b >= 0x80 && b <= 0xBF;
            switch (state) {
            case kAccept:
                if (b < 0x80) return kAccept;
                if (b >= 0xC2 && b <= 0xDF) return kTail1;
                if (b == 0xE0) return kAfterE0;
                if (b == 0xED) return kAfterED;
                if (b >= 0xE1 && b <= 0xEF) return kTail2;
                if (b == 0xF0) return kAfterF0;
                if (b >= 0xF1 && b <= 0xF3) return kTail3;
                if (b == 0xF4) return kAfterF4;
                return kError;
            case kTail1:
                return cont ? kAccept : kError;
            case kTail2:
                return cont ? kTail1 : kError;
            case kTail3:
                return cont ? kTail2 : kError;
            case kAfterE0:
                return b >= 0xA0 && b <= 0xBF ? kTail1 : kError;
            case kAfterED:
                return b >= 0x80 && b <= 0x9F ? kTail1 : kError;
            case kAfterF0:
                return b >= 0x90 && b <= 0xBF ? kTail2 : kError;
            case kAfterF4:
                return b >= 0x80 && b <= 0x8F ? kTail2 : kError;
            default:
                return kError;
            }
        };
        std::uint64_t row = 0;
        for (std::uint64_t s = kAccept; s <= kAfterF4; s += 6)
            row |= next(s) << s;
        rows[b] = row;
    }
    return rows;
}

constexpr std::array<std::uint64_t, 256> kRows = MakeRows();

constexpr std::uint64_t kHighBits = 0x8080808080808080ull;

// Runs the state machine over `bytes` from `state`; returns the state after
// them (kError as soon as it is reached). `nonAscii` is set when a byte 80-FF is met.
std::uint64_t Run(std::string_view bytes, std::uint64_t state, bool& nonAscii) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    std::size_t i = 0;
    while (i < n) {
        // Between characters, runs of ASCII go sixteen bytes at a time.
        if (state == kAccept) {
            while (i + 16 <= n) {
                std::uint64_t a, b;
                std::memcpy(&a, p + i, 8);
                std::memcpy(&b, p + i + 8, 8);
                if ((a | b) & kHighBits) break;
                i += 16;
            }
        }
        // Then a block through the state machine; the six-bit mask is free on
        // machines whose shifts take the count modulo 64.
        const std::size_t end = n - i > 64 ? i + 64 : n;
        unsigned char high = 0;
        for (; i < end; ++i) {
            high |= p[i];
            state = kRows[p[i]] >> (state & 63);
        }
        if (high & 0x80) nonAscii = true;
        state &= 63;
        if (state == kError) return state;
    }
    return state;
}

} // namespace

bool IsValidUtf8(std::string_view bytes) {
    bool nonAscii = false;
    return Run(bytes, kAccept, nonAscii) == kAccept;
}

void Utf8Validator::Feed(std::string_view piece) {
    if (state_ == kError) return;
    state_ = Run(piece, state_, nonAscii_);
}

bool Utf8Validator::Broken() const { return state_ == kError; }

} // namespace bq

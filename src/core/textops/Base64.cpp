/*
 * Turns groups of three bytes into four symbols and back. DecodeBase64 and piecewise decoding
 * share one path, Base64Decoder::Feed, which keeps up to three symbols of an unfinished group in
 * s_ and n_ between calls. Once a padded group has been met, finished_ makes all later calls
 * return nothing.
 */
#include "core/textops/Base64.h"

#include <array>
#include <cstdint>

namespace bq {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int16_t kSkip = -2;
constexpr int16_t kPad = -1;

std::array<int16_t, 256> MakeSymbolValues() {
    std::array<int16_t, 256> v{};
    v.fill(kSkip);
    for (int i = 0; i < 64; ++i)
        v[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int16_t>(i);
    v['='] = kPad;
    return v;
}

char LowByte(int value) {
    return static_cast<char>(value & 0xFF);
}

} // namespace

std::string EncodeBase64(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // "Man" is 0x4D616E, which splits into 19, 22, 5 and 46: "TWFu".
        const uint32_t g = (uint32_t{p[i]} << 16) | (uint32_t{p[i + 1]} << 8) | p[i + 2];
        out += kAlphabet[g >> 18];
        out += kAlphabet[(g >> 12) & 63];
        out += kAlphabet[(g >> 6) & 63];
        out += kAlphabet[g & 63];
    }
    const std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        // The absent bytes stay zero: "M" gives 19 and 16, then two pads, "TQ==".
        uint32_t g = uint32_t{p[i]} << 16;
        if (rest == 2) g |= uint32_t{p[i + 1]} << 8;
        out += kAlphabet[g >> 18];
        out += kAlphabet[(g >> 12) & 63];
        out += rest == 2 ? kAlphabet[(g >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::string DecodeBase64(std::string_view text) {
    // The decoder is a temporary, so symbols of an incomplete last group vanish with it.
    return Base64Decoder().Feed(text);
}

std::string Base64Decoder::Feed(std::string_view text) {
    static const std::array<int16_t, 256> values = MakeSymbolValues();
    std::string out;
    if (finished_) return out;
    // The extra 3 covers a group begun in an earlier piece and completed in this one.
    out.reserve(text.size() / 4 * 3 + 3);
    for (char ch : text) {
        const int v = values[static_cast<unsigned char>(ch)];
        if (v == kSkip) continue;
        s_[n_++] = v;
        if (n_ < 4) continue;
        n_ = 0;
        // The pad value -1 takes part in the shifts like any other value: shifted
        // right it stays all ones, so it can still show up in an emitted byte.
        out += LowByte((s_[0] << 2) | (s_[1] >> 4));
        // For "TQ==" the byte already written is (19 << 2) | (16 >> 4) = 77, "M", and the group
        // holds no more.
        if (s_[2] == kPad) {
            finished_ = true;
            break;
        }
        // Bits of the previous byte are still on top and LowByte cuts them off: in "TWFu", (22 <<
        // 4) | (5 >> 2) = 0x161 leaves 0x61, "a".
        out += LowByte((s_[1] << 4) | (s_[2] >> 2));
        if (s_[3] == kPad) {
            finished_ = true;
            break;
        }
        out += LowByte((s_[2] << 6) | s_[3]);
    }
    return out;
}

} // namespace bq

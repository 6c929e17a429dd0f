#include "core/textops/StringCollection.h"

#include "core/textops/Case.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

namespace bq {

namespace {

std::string CountingSort(std::string_view text, bool descending) {
    std::array<std::size_t, 256> count{};
    for (char c : text)
        ++count[static_cast<unsigned char>(c)];
    std::string out;
    out.reserve(text.size());
    for (int i = 0; i < 256; ++i) {
        const int b = descending ? 255 - i : i;
        out.append(count[b], static_cast<char>(b));
    }
    return out;
}

// Polynomial hashing modulo the Mersenne prime 2^61 - 1.
constexpr uint64_t kMod = (uint64_t{1} << 61) - 1;
constexpr uint64_t kBase = 1000003;

uint64_t MulMod(uint64_t a, uint64_t b) {
    const unsigned __int128 p = static_cast<unsigned __int128>(a) * b;
    uint64_t r = static_cast<uint64_t>(p & kMod) + static_cast<uint64_t>(p >> 61);
    if (r >= kMod) r -= kMod;
    return r;
}

uint64_t AddMod(uint64_t a, uint64_t b) {
    const uint64_t r = a + b;
    return r >= kMod ? r - kMod : r;
}

uint64_t Push(uint64_t h, char c) {
    return AddMod(MulMod(h, kBase), static_cast<unsigned char>(c) + 1u);
}

} // namespace

std::string TStringCollection::CollapseChar(std::string_view text, char c) {
    const std::size_t first = text.find_first_not_of(c);
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(c);
    text = text.substr(first, last - first + 1);
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] != c || text[i - 1] != c) out += text[i]; // text[0] is never c
    return out;
}

std::string TStringCollection::ReverseChars(std::string_view text) {
    return std::string(text.rbegin(), text.rend());
}

std::string TStringCollection::SortChars(std::string_view text) {
    return CountingSort(text, false);
}

std::string TStringCollection::SortCharsDescending(std::string_view text) {
    return CountingSort(text, true);
}

std::string TStringCollection::DeleteRepeated(std::string_view text, std::string_view s) {
    if (s.empty()) return std::string(text);
    // Deleting the first occurrence again and again gives the same text as one
    // left-to-right scan that drops s whenever the kept text comes to end with
    // it: the kept part never holds an occurrence, so the first one in the whole
    // text is always the one that has just been completed. Hashes of the kept
    // prefixes find such an ending in constant time; a match is confirmed by
    // comparing bytes, paid for by the bytes it removes.
    const std::size_t m = s.size();
    uint64_t target = 0, power = 1;
    for (char c : s) {
        target = Push(target, c);
        power = MulMod(power, kBase);
    }
    std::string out;
    out.reserve(text.size());
    std::vector<uint64_t> prefix;
    prefix.reserve(text.size() + 1);
    prefix.push_back(0);
    for (char c : text) {
        out += c;
        prefix.push_back(Push(prefix.back(), c));
        const std::size_t len = out.size();
        if (len < m || c != s.back()) continue;
        const uint64_t tail = AddMod(prefix[len], kMod - MulMod(prefix[len - m], power));
        if (tail == target && std::memcmp(out.data() + len - m, s.data(), m) == 0) {
            out.resize(len - m);
            prefix.resize(len - m + 1);
        }
    }
    return out;
}

std::string TStringCollection::Fold(std::string_view text, CaseRule rule) {
    std::string out(text);
    if (rule == CaseRule::IgnoreAscii) {
        for (char& c : out)
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 0x20);
    } else if (rule == CaseRule::IgnoreSystem) {
        out = SystemUpperCase(text);
    }
    return out;
}

std::size_t TStringCollection::Find(std::string_view text, std::string_view sought, std::size_t from,
                                    CaseRule rule) {
    if (rule == CaseRule::Exact) return text.find(sought, from);
    if (from > text.size()) return std::string_view::npos;
    const std::string hay = Fold(text.substr(from), rule);
    const std::size_t at = std::string_view(hay).find(Fold(sought, rule));
    return at == std::string_view::npos ? at : at + from;
}

std::string TStringCollection::ReplaceAll(std::string_view text, std::string_view sought,
                                          std::string_view replacement, CaseRule rule) {
    if (sought.empty()) return std::string(text);
    // Case folding keeps the length, so positions in the folded text are
    // positions in the original.
    const std::string foldedText = rule == CaseRule::Exact ? std::string() : Fold(text, rule);
    const std::string foldedSought = rule == CaseRule::Exact ? std::string() : Fold(sought, rule);
    const std::string_view hay = rule == CaseRule::Exact ? text : std::string_view(foldedText);
    const std::string_view needle = rule == CaseRule::Exact ? sought : std::string_view(foldedSought);
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    for (;;) {
        const std::size_t at = hay.find(needle, pos);
        if (at == std::string_view::npos) break;
        out.append(text.substr(pos, at - pos));
        out.append(replacement);
        pos = at + needle.size();
    }
    out.append(text.substr(pos));
    return out;
}

} // namespace bq

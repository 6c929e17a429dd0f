// "Сортировать строки": sorts the lines of the selection, or of the whole text when
// nothing is selected, in Russian alphabetical order without regard to letter case
// (Ё right after Е, Latin before Cyrillic). Lines that compare equal keep their order.
#include "brisquill_plugin.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The caption in Windows-1251: "Сортировать строки".
const char kCaption[] = "\xD1\xEE\xF0\xF2\xE8\xF0\xEE\xE2\xE0\xF2\xFC \xF1\xF2\xF0\xEE\xEA\xE8";

// Sort key of each byte: Latin letters folded to lower case, Cyrillic letters by their
// place in the alphabet with case folded, everything else by its byte value.
std::array<int, 256> MakeKeys() {
    std::array<int, 256> key{};
    for (int b = 0; b < 256; ++b)
        key[b] = b;
    for (int b = 'A'; b <= 'Z'; ++b)
        key[b] = b - 'A' + 'a';
    auto letter = [&](int upper, int place) {
        key[upper] = 0x200 + place;
        key[upper == 0xA8 ? 0xB8 : upper + 0x20] = 0x200 + place;
    };
    for (int b = 0xC0; b <= 0xDF; ++b)
        letter(b, b - 0xC0 + (b > 0xC5 ? 1 : 0)); // room for Ё after Е
    letter(0xA8, 6);
    return key;
}

bool Before(std::string_view a, std::string_view b) {
    static const std::array<int, 256> key = MakeKeys();
    const auto ka = [&](unsigned char c) { return key[c]; };
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const int x = ka(static_cast<unsigned char>(a[i])), y = ka(static_cast<unsigned char>(b[i]));
        if (x != y) return x < y;
    }
    return a.size() < b.size();
}

} // namespace

void BRQVPlugin() {}

const char* GetCaption() {
    return kCaption;
}

void EditText(BrqvString* result, BrqvString text) {
    std::string_view all(text ? text : "", static_cast<size_t>(BrqvStrLength(text)));
    // A selection of whole lines ends with a break; it stays at the end.
    std::string_view tail;
    if (all.ends_with("\r\n"))
        tail = "\r\n";
    else if (all.ends_with('\n') || all.ends_with('\r'))
        tail = all.substr(all.size() - 1);
    all.remove_suffix(tail.size());

    std::vector<std::string_view> lines;
    size_t start = 0;
    for (size_t i = 0; i <= all.size(); ++i) {
        if (i < all.size() && all[i] != '\r' && all[i] != '\n') continue;
        lines.push_back(all.substr(start, i - start));
        if (i + 1 < all.size() && all[i] == '\r' && all[i + 1] == '\n') ++i;
        start = i + 1;
    }
    std::stable_sort(lines.begin(), lines.end(), Before);

    std::string out;
    out.reserve(all.size() + lines.size() + tail.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i) out += "\r\n";
        out += lines[i];
    }
    out += tail;
    BrqvStrSet(result, out.data(), static_cast<int32_t>(out.size()));
}

// "Сортировать строки": sorts the lines of the selection, or of the whole text when
// nothing is selected, in Russian alphabetical order without regard to letter case
// (Ё right after Е, Latin before Cyrillic). Lines that compare equal keep their order.
#include "brisquill_plugin.h"

#include <algorithm>
#include <cstdio>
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

// What "О плагине..." shows, in Windows-1251 (the text below, printed by About).
// Сортировать строки. Сортирует строки выделенного фрагмента, а если ничего не
// выделено, то всего текста, по русскому алфавиту без учёта регистра: Ё сразу после
// Е, латиница перед кириллицей. Равные строки сохраняют свой порядок.
const char kAbout[] =
    "\xD1\xEE\xF0\xF2\xE8\xF0\xEE\xE2\xE0\xF2\xFC \xF1\xF2\xF0\xEE\xEA\xE8\n\n\xD1\xEE\xF0\xF2\xE8\xF0"
    "\xF3\xE5\xF2 \xF1\xF2\xF0\xEE\xEA\xE8 \xE2\xFB\xE4\xE5\xEB\xE5\xED\xED\xEE\xE3\xEE \xF4\xF0\xE0\xE3"
    "\xEC\xE5\xED\xF2\xE0, \xE0 \xE5\xF1\xEB\xE8 \xED\xE8\xF7\xE5\xE3\xEE \xED\xE5 \xE2\xFB\xE4\xE5\xEB"
    "\xE5\xED\xEE, \xF2\xEE \xE2\xF1\xE5\xE3\xEE \xF2\xE5\xEA\xF1\xF2\xE0, \xEF\xEE \xF0\xF3\xF1\xF1\xEA"
    "\xEE\xEC\xF3 \xE0\xEB\xF4\xE0\xE2\xE8\xF2\xF3 \xE1\xE5\xE7 \xF3\xF7\xB8\xF2\xE0 \xF0\xE5\xE3\xE8"
    "\xF1\xF2\xF0\xE0: \xA8 \xF1\xF0\xE0\xE7\xF3 \xEF\xEE\xF1\xEB\xE5 \xC5, \xEB\xE0\xF2\xE8\xED\xE8\xF6"
    "\xE0 \xEF\xE5\xF0\xE5\xE4 \xEA\xE8\xF0\xE8\xEB\xEB\xE8\xF6\xE5\xE9. \xD0\xE0\xE2\xED\xFB\xE5 \xF1"
    "\xF2\xF0\xEE\xEA\xE8 \xF1\xEE\xF5\xF0\xE0\xED\xFF\xFE\xF2 \xF1\xE2\xEE\xE9 \xEF\xEE\xF0\xFF\xE4\xEE"
    "\xEA.\n";

} // namespace

void BRQVPlugin() {}

// The editor shows what About prints in a message box.
void About() {
    std::fputs(kAbout, stdout);
}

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

#pragma once
// Shared by the code page tests: glibc iconv as an independent reference for
// the published code pages, and the Russian prose fixture.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iconv.h>
#include <iterator>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>

namespace cptest {

// Converts a whole text with iconv; nullopt when some character has no place
// in the target page.
inline std::optional<std::string> Iconv(const std::string& text, const char* from, const char* to) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        throw std::runtime_error(std::string("iconv_open ") + from + " " + to);
    std::string out(text.size() * 4 + 16, '\0');
    char* in = const_cast<char*>(text.data());
    std::size_t inLeft = text.size();
    char* o = out.data();
    std::size_t outLeft = out.size();
    const std::size_t rc = iconv(cd, &in, &inLeft, &o, &outLeft);
    iconv_close(cd);
    if (rc == static_cast<std::size_t>(-1)) return std::nullopt;
    out.resize(out.size() - outLeft);
    return out;
}

// One byte of page `from` in page `to`, when both have the character.
// Tables are built once per pair of pages.
inline std::optional<unsigned char> IconvByte(unsigned char b, const char* from, const char* to) {
    using Table = std::array<std::optional<unsigned char>, 256>;
    static std::map<std::pair<std::string, std::string>, Table> cache;
    auto [it, added] = cache.try_emplace({from, to});
    if (added) {
        for (int i = 0; i < 256; ++i) {
            auto r = Iconv(std::string(1, static_cast<char>(i)), from, to);
            if (r && r->size() == 1) it->second[i] = static_cast<unsigned char>((*r)[0]);
        }
    }
    return it->second[b];
}

// Like IconvByte for bytes the test knows both pages to have.
inline unsigned char MustIconvByte(unsigned b, const char* from, const char* to) {
    auto r = IconvByte(static_cast<unsigned char>(b), from, to);
    if (!r) ADD_FAILURE() << "iconv has no " << to << " byte for " << from << " byte " << b;
    return r.value_or(0);
}

// The Unicode character of a byte in a page (0 when the page has none).
inline char32_t Decode(unsigned char b, const char* page) {
    static std::map<std::string, std::array<char32_t, 256>> cache;
    auto [it, added] = cache.try_emplace(page);
    if (added) {
        for (int i = 0; i < 256; ++i) {
            auto r = Iconv(std::string(1, static_cast<char>(i)), page, "UTF-32LE");
            char32_t c = 0;
            if (r && r->size() == 4)
                for (int k = 3; k >= 0; --k)
                    c = c << 8 | static_cast<unsigned char>((*r)[k]);
            it->second[i] = c;
        }
    }
    return it->second[b];
}

// The Russian letters: А-Я, а-я (the 64 of the letter tables), and Ё, ё.
inline bool IsLetter64(char32_t c) {
    return c >= U'А' && c <= U'я';
}
inline bool IsLetter66(char32_t c) {
    return IsLetter64(c) || c == U'Ё' || c == U'ё';
}

// The iconv names of the published pages.
inline constexpr const char* kWin = "CP1251";
inline constexpr const char* kKoi = "KOI8-R";
inline constexpr const char* kDos = "CP866";
inline constexpr const char* kIso = "ISO-8859-5";
inline constexpr const char* kMac = "MAC-CYRILLIC";

// Russian prose in Windows-1251 (letters, Ё and ё, ASCII punctuation).
inline const std::string& Prose() {
    static const std::string text = [] {
        const auto path =
            std::filesystem::path(BRISQUILL_TEST_DATA) / "prose_ru.txt";
        std::ifstream in(path, std::ios::binary);
        if (!in) throw std::runtime_error("missing fixture " + path.string());
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }();
    return text;
}

// The prose in another published page.
inline std::string ProseIn(const char* page) {
    auto r = Iconv(Prose(), kWin, page);
    if (!r) throw std::runtime_error(std::string("prose does not fit ") + page);
    return *r;
}

inline std::string AllBytes() {
    std::string s(256, '\0');
    for (int i = 0; i < 256; ++i)
        s[i] = static_cast<char>(i);
    return s;
}

} // namespace cptest

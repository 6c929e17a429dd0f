#pragma once
// The letter-frequency detector written out literally, pass by pass: score the
// text, then for each of the twelve candidates translate the whole text and
// count it again, then translate once more with the winner. Slow on purpose;
// the tests hold the one-pass detector to its results.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace oracle {

inline constexpr float kShare[64] = {
    // А Б В Г Д Е Ж З И Й К Л М Н О П
    0.001f, 0.f, 0.002f, 0.f, 0.001f, 0.001f, 0.f, 0.f, 0.001f, 0.f, 0.001f, 0.f, 0.001f, 0.001f, 0.001f,
    0.002f,
    // Р С Т У Ф Х Ц Ч Ш Щ Ъ Ы Ь Э Ю Я
    0.002f, 0.001f, 0.001f, 0.f, 0.f, 0.f, 0.f, 0.001f, 0.001f, 0.f, 0.f, 0.f, 0.f, 0.001f, 0.f, 0.f,
    // а б в г д е ж з и й к л м н о п
    0.057f, 0.01f, 0.031f, 0.011f, 0.021f, 0.067f, 0.007f, 0.013f, 0.052f, 0.011f, 0.023f, 0.03f, 0.024f,
    0.043f, 0.075f, 0.026f,
    // р с т у ф х ц ч ш щ ъ ы ь э ю я
    0.038f, 0.034f, 0.046f, 0.016f, 0.001f, 0.006f, 0.002f, 0.011f, 0.004f, 0.004f, 0.f, 0.012f, 0.012f,
    0.003f, 0.005f, 0.015f};

inline const char* const kNames[4] = {"win", "koi", "iso", "dos"};

inline std::array<std::array<unsigned char, 64>, 4> Alphabets() {
    std::array<std::array<unsigned char, 64>, 4> a{};
    for (int k = 0; k < 32; ++k) {
        a[0][2 * k] = static_cast<unsigned char>(0xC0 + k);
        a[0][2 * k + 1] = static_cast<unsigned char>(0xE0 + k);
        a[3][2 * k] = static_cast<unsigned char>(0x80 + k);
        a[3][2 * k + 1] = static_cast<unsigned char>(k < 16 ? 0xA0 + k : 0xE0 + k - 16);
    }
    a[1] = {0xFE, 0xDE, 0xE0, 0xC0, 0xE1, 0xC1, 0xF6, 0xD6, 0xE4, 0xC4, 0xE5, 0xC5, 0xF4, 0xD4, 0xE3, 0xC3,
            0xF5, 0xD5, 0xE8, 0xC8, 0xE9, 0xC9, 0xEA, 0xCA, 0xEB, 0xCB, 0xEC, 0xCC, 0xED, 0xCD, 0xEE, 0xCE,
            0xEF, 0xCF, 0xFF, 0xDF, 0xF0, 0xD0, 0xF1, 0xD1, 0xF2, 0xD2, 0xF3, 0xD3, 0xE6, 0xC6, 0xE2, 0xC2,
            0xFC, 0xDC, 0xFB, 0xDB, 0xE7, 0xC7, 0xF8, 0xD8, 0xFD, 0xDD, 0xF9, 0xD9, 0xF7, 0xD7, 0xFA, 0xDA};
    for (int k = 0; k < 16; ++k) {
        a[2][2 * k] = static_cast<unsigned char>(0xD0 + k);
        a[2][2 * k + 1] = static_cast<unsigned char>(0xF0 + k);
    }
    const unsigned char tail[32] = {0xE0, 0xB9, 0xE1, 0xB8, 0xE2, 0x90, 0xE3, 0x83, 0xE4, 0xBA, 0xE5,
                                    0xBE, 0xE6, 0xB3, 0xE7, 0xBF, 0xE8, 0xBC, 0xE9, 0x9A, 0xEA, 0x9C,
                                    0xEB, 0x9E, 0xEC, 0x9D, 0xED, 0xA7, 0xEE, 0xA2, 0xEF, 0x9F};
    for (int s = 0; s < 32; ++s)
        a[2][32 + s] = tail[s];
    return a;
}

inline float Score(const std::string& t) {
    std::uint32_t count[256] = {};
    for (unsigned char b : t)
        ++count[b];
    const std::size_t n = t.size();
    float sum = 0;
    for (int k = 0; k < 64; ++k) {
        const double term = static_cast<double>(count[0xC0 + k]) / static_cast<double>(n) - kShare[k];
        sum = static_cast<float>(sum + term * term);
    }
    return sum;
}

inline std::string Translate(std::string t, int i, int j) {
    static const auto alphabets = Alphabets();
    unsigned char map[256];
    for (int b = 0; b < 256; ++b)
        map[b] = static_cast<unsigned char>(b);
    for (int s = 0; s < 64; ++s)
        map[alphabets[j][s]] = alphabets[i][s];
    for (char& c : t)
        c = static_cast<char>(map[static_cast<unsigned char>(c)]);
    return t;
}

struct Result {
    std::string text;
    int target = 0, source = 0;
    std::string caption;
    bool tie = false; // some candidate scored exactly the best score so far
};

inline std::optional<Result> Detect(const std::string& t) {
    if (t.empty()) return std::nullopt;
    Result r;
    float best = Score(t);
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            if (i == j) continue;
            const float score = Score(Translate(t, i, j));
            if (score == best) r.tie = true;
            if (score < best) {
                best = score;
                r.target = i;
                r.source = j;
            }
        }
    }
    r.text = r.target != r.source ? Translate(t, r.target, r.source) : t;
    r.caption = std::string("Brisquill QV 1.34 - ") + kNames[r.source] + " ->" + kNames[r.target];
    return r;
}

} // namespace oracle

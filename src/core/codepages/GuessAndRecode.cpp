// The quick detector: reads the first 40 bytes four ways and keeps the reading
// whose upper-half bytes look most like Russian Windows-1251 text.
#include "core/codepages/Detect.h"
#include "core/codepages/KoiLetters.h"

#include <cmath>
#include <utility>

namespace bq {

namespace {

// Bytes 80-BF stand for themselves; letters go through KoiLetterToWin, so C1 has kKoiOrder[1] = 0
// and becomes E0 (а).
constexpr UpperHalfTable MakeRowKoi() {
    UpperHalfTable t{};
    for (unsigned b = 0x80; b <= 0xBF; ++b)
        t[b - 0x80] = static_cast<unsigned char>(b);
    for (unsigned b = 0xC0; b <= 0xFF; ++b)
        t[b - 0x80] = KoiLetterToWin(b);
    return t;
}

// Not reversible: box-drawing bytes C0-DF, except C4, keep their values and so coincide with the
// capitals moved up from 80-9F. The identity fill must come first, since the later steps overwrite
// parts of it.
constexpr UpperHalfTable MakeRowCp866() {
    UpperHalfTable t{};
    for (unsigned b = 0x80; b <= 0xFF; ++b)
        t[b - 0x80] = static_cast<unsigned char>(b);
    for (unsigned b = 0x80; b <= 0xAF; ++b)
        t[b - 0x80] = static_cast<unsigned char>(b + 0x40);
    t[0xC4 - 0x80] = 0x97; // the horizontal line reads as a dash
    for (unsigned b = 0xE0; b <= 0xEF; ++b)
        t[b - 0x80] = static_cast<unsigned char>(b + 0x10);
    t[0xF0 - 0x80] = 0xA8;
    t[0xF1 - 0x80] = 0xB8;
    t[0xFF - 0x80] = 0xA9;
    return t;
}

// A permutation: the letters move up by 10 onto C0-FF, and F0-FF fill the gap left at B0-BF.
constexpr UpperHalfTable MakeRowIso() {
    UpperHalfTable t{};
    for (unsigned b = 0x80; b <= 0xAF; ++b)
        t[b - 0x80] = static_cast<unsigned char>(b);
    for (unsigned b = 0xB0; b <= 0xEF; ++b)
        t[b - 0x80] = static_cast<unsigned char>(b + 0x10);
    for (unsigned b = 0xF0; b <= 0xFF; ++b)
        t[b - 0x80] = static_cast<unsigned char>(b - 0x40);
    return t;
}

// The order fixes the row numbers: row r is kRows[r - 1], and row 0 means the text as it is.
constexpr std::array<UpperHalfTable, 3> kRows = {MakeRowKoi(), MakeRowCp866(), MakeRowIso()};

} // namespace

// Expected counts per 10000 bytes of text, by Windows-1251 byte from 80 on; they add up to 9969.
const std::array<std::int32_t, 128> kReferenceHistogram = {
    // 80-BF: no letters
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, //
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, //
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, //
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, //
    // А-П, Р-Я
    10, 0, 9, 1, 61, 13, 0, 5, 14, 0, 59, 4, 2, 8, 10, 10, //
    6, 30, 12, 12, 0, 1, 0, 7, 0, 1, 0, 3, 5, 0, 0, 1,     //
    // а-п, р-я
    742, 166, 385, 157, 287, 869, 82, 131, 961, 85, 279, 451, 365, 648, 1069, 303, //
    460, 433, 660, 202, 19, 71, 42, 130, 22, 52, 0, 180, 130, 21, 95, 188,         //
};

// Takes rows from 1; row 0 has no table, so at() throws for it.
const UpperHalfTable& RecodeRow(int row) {
    return kRows.at(row - 1);
}

std::string RecodeByRow(std::string text, int row) {
    if (row < 1 || row >= kRecodeRowCount) return text;
    // CR and LF are below 80 and so stay, as every byte 00-7F does.
    ApplyByteMap(text, UpperHalfMap(kRows[row - 1]));
    return text;
}

// Sum of absolute differences from the reference; smaller is closer. ASCII bytes fill no bin but
// count in the length, so in 40 bytes each upper-half byte adds 250. Without upper-half bytes the
// result is 9969.
double HistogramDistance(std::string_view s) {
    double bins[128] = {};
    const std::size_t n = s.size();
    if (n > 0) {
        const double step = 10000.0 / static_cast<double>(n);
        for (unsigned char b : s)
            if (b >= 0x80) bins[b - 0x80] += step;
    }
    double distance = 0;
    for (int i = 0; i < 128; ++i)
        distance += std::fabs(bins[i] - kReferenceHistogram[i]);
    return distance;
}

int GuessRow(std::string_view text) {
    if (text.size() < kGuessMinimumLength) return 0;
    const std::string sample(text.substr(0, kGuessSampleLength));
    // Above any possible distance (at most 10000 + 9969), so row 0 always sets the first best.
    double best = 30000;
    int choice = 0;
    for (int row = 0; row < kRecodeRowCount; ++row) {
        const double d = HistogramDistance(RecodeByRow(sample, row));
        // Strictly less, so a tie keeps the lower row: pure ASCII scores 9969 in every row and
        // stays unchanged.
        if (d < best) {
            best = d;
            choice = row;
        }
    }
    return choice;
}

// The row guessed from the sample is applied to the whole text.
std::string GuessAndRecode(std::string text) {
    const int row = GuessRow(text);
    return RecodeByRow(std::move(text), row);
}

} // namespace bq

// The whole-text detector: tries twelve letter permutations between four
// alphabets and keeps the one whose letter shares lie closest to Russian.
// The bytes are counted once; each candidate's counts are a permutation of
// those, so the text is read once more only to apply the winner.
#include "core/codepages/Detect.h"
#include "core/codepages/KoiLetters.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace bq {

namespace {

constexpr DetectorAlphabet MakeWinAlphabet() {
    DetectorAlphabet a{"win", {}};
    for (int k = 0; k < 32; ++k) {
        a.bytes[2 * k] = static_cast<unsigned char>(0xC0 + k);
        a.bytes[2 * k + 1] = static_cast<unsigned char>(0xE0 + k);
    }
    return a;
}

// The Windows-1251 byte of the character KOI8-R puts at each byte of "win".
constexpr DetectorAlphabet MakeKoiAlphabet() {
    DetectorAlphabet a{"koi", MakeWinAlphabet().bytes};
    for (auto& b : a.bytes)
        b = KoiLetterToWin(b);
    return a;
}

// The Windows-1251 byte of the character ISO 8859-5 puts at each byte of "win".
constexpr DetectorAlphabet MakeIsoAlphabet() {
    // ISO 8859-5 F0-FF: №, ё, ђ, ѓ, є, ѕ, і, ї, ј, љ, њ, ћ, ќ, §, ў, џ.
    constexpr unsigned char isoF0[16] = {0xB9, 0xB8, 0x90, 0x83, 0xBA, 0xBE, 0xB3, 0xBF,
                                         0xBC, 0x9A, 0x9C, 0x9E, 0x9D, 0xA7, 0xA2, 0x9F};
    DetectorAlphabet a{"iso", MakeWinAlphabet().bytes};
    for (auto& b : a.bytes) {
        // ISO 8859-5 letters А-я stand at B0-EF, 10 below Windows-1251.
        b = b < 0xF0 ? static_cast<unsigned char>(b + 0x10) : isoF0[b - 0xF0];
    }
    return a;
}

constexpr DetectorAlphabet MakeDosAlphabet() {
    DetectorAlphabet a{"dos", {}};
    for (int k = 0; k < 32; ++k) {
        a.bytes[2 * k] = static_cast<unsigned char>(0x80 + k);
        a.bytes[2 * k + 1] = static_cast<unsigned char>(k < 16 ? 0xA0 + k : 0xE0 + k - 16);
    }
    return a;
}

constexpr std::array<DetectorAlphabet, kDetectorAlphabetCount> kAlphabets = {
    MakeWinAlphabet(), MakeKoiAlphabet(), MakeIsoAlphabet(), MakeDosAlphabet()};

constexpr const char* kCaptionPrefix = "Brisquill QV 1.34 - ";

} // namespace

const std::array<float, 64> kLetterFrequency = {
    // А-П
    0.001f, 0, 0.002f, 0, 0.001f, 0.001f, 0, 0, 0.001f, 0, 0.001f, 0, 0.001f, 0.001f, 0.001f, 0.002f,
    // Р-Я
    0.002f, 0.001f, 0.001f, 0, 0, 0, 0, 0.001f, 0.001f, 0, 0, 0, 0, 0.001f, 0, 0,
    // а-п
    0.057f, 0.01f, 0.031f, 0.011f, 0.021f, 0.067f, 0.007f, 0.013f, 0.052f, 0.011f, 0.023f, 0.03f, 0.024f,
    0.043f, 0.075f, 0.026f,
    // р-я
    0.038f, 0.034f, 0.046f, 0.016f, 0.001f, 0.006f, 0.002f, 0.011f, 0.004f, 0.004f, 0, 0.012f, 0.012f, 0.003f,
    0.005f, 0.015f};

const DetectorAlphabet& GetDetectorAlphabet(int index) {
    return kAlphabets.at(index);
}

ByteMap DetectorAlphabetMap(int target, int source) {
    ByteMap map = IdentityByteMap();
    const auto& from = kAlphabets.at(source).bytes;
    const auto& to = kAlphabets.at(target).bytes;
    for (int s = 0; s < 64; ++s)
        map[from[s]] = to[s];
    return map;
}

ByteCounts CountBytes(std::string_view text) {
    ByteCounts total{};
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text.data());
    std::size_t left = text.size();
    // Four interleaved tables keep successive increments of the same byte
    // value from waiting on each other; 32-bit counters are safe per chunk.
    static constexpr std::size_t kChunk = std::size_t(1) << 30;
    std::array<std::array<std::uint32_t, 256>, 4> c;
    while (left > 0) {
        const std::size_t n = std::min(left, kChunk);
        for (auto& t : c)
            t.fill(0);
        std::size_t i = 0;
        for (; i + 8 <= n; i += 8) {
            std::uint64_t w;
            std::memcpy(&w, p + i, 8);
            ++c[0][w & 0xFF];
            ++c[1][(w >> 8) & 0xFF];
            ++c[2][(w >> 16) & 0xFF];
            ++c[3][(w >> 24) & 0xFF];
            ++c[0][(w >> 32) & 0xFF];
            ++c[1][(w >> 40) & 0xFF];
            ++c[2][(w >> 48) & 0xFF];
            ++c[3][w >> 56];
        }
        for (; i < n; ++i)
            ++c[0][p[i]];
        for (int b = 0; b < 256; ++b)
            total[b] += std::uint64_t(c[0][b]) + c[1][b] + c[2][b] + c[3][b];
        p += n;
        left -= n;
    }
    return total;
}

float LetterFrequencyScore(const ByteCounts& counts, std::size_t n) {
    float sum = 0;
    for (int k = 0; k < 64; ++k) {
        const double d = static_cast<double>(counts[0xC0 + k]) / static_cast<double>(n) - kLetterFrequency[k];
        sum = static_cast<float>(sum + d * d);
    }
    return sum;
}

FrequencyVerdict ChooseByLetterFrequency(std::string_view text) {
    FrequencyVerdict best;
    const std::size_t n = text.size();
    if (n == 0) return best;
    const ByteCounts counts = CountBytes(text);
    float bestScore = LetterFrequencyScore(counts, n);
    for (int target = 0; target < kDetectorAlphabetCount; ++target) {
        for (int source = 0; source < kDetectorAlphabetCount; ++source) {
            if (target == source) continue;
            // The translated text holds byte map[b] wherever the text holds b.
            const ByteMap map = DetectorAlphabetMap(target, source);
            ByteCounts translated{};
            for (int b = 0; b < 256; ++b)
                translated[map[b]] += counts[b];
            const float score = LetterFrequencyScore(translated, n);
            if (score < bestScore) {
                bestScore = score;
                best = {target, source};
            }
        }
    }
    return best;
}

std::string FrequencyVerdictText(FrequencyVerdict v) {
    return std::string(kAlphabets.at(v.source).name) + "->" + kAlphabets.at(v.target).name;
}

std::string FrequencyCaption(FrequencyVerdict v) {
    return std::string(kCaptionPrefix) + kAlphabets.at(v.source).name + " ->" + kAlphabets.at(v.target).name;
}

std::optional<LetterFrequencyResult> DetectByLetterFrequency(std::string text) {
    if (text.empty()) return std::nullopt;
    const FrequencyVerdict v = ChooseByLetterFrequency(text);
    if (v.Changes()) ApplyByteMap(text, DetectorAlphabetMap(v.target, v.source));
    return LetterFrequencyResult{std::move(text), v, FrequencyCaption(v)};
}

} // namespace bq

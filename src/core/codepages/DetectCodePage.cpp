// Each reading of the text is scored by the log-likelihood the trained model gives
// it; the scores become confidences through a softened softmax. Readings that give
// the very same characters (ALT and CP866 always do for Russian letters; Windows-1251
// and Mac do for а-ю) are one answer and pool their confidence.
#include "core/codepages/DetectCodePage.h"

#include "core/codec/Cp1251.h"
#include "core/codepages/CodePageModel.h"
#include "core/codepages/PageChars.h"
#include "core/codepages/Utf8Check.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cmath>
#include <limits>

namespace bq {

namespace {

using cpmodel::CharClass;
using ClassTable = std::array<CharClass, 256>;

// Log-likelihoods of bigram models overstate their certainty: neighbouring pairs
// are far from independent. Dividing by this keeps the confidence honest on
// short texts (checked against the held-out samples of bench/codepage-quality).
constexpr double kTemperature = 4.0;

// A valid multi-byte UTF-8 sequence is rare in 8-bit Cyrillic text, so each one
// counts for the UTF-8 reading.
constexpr double kUtf8SequenceBonus = 4.0;

const std::array<ClassTable, kCodePageCount>& PageClasses() {
    static const auto tables = [] {
        std::array<ClassTable, kCodePageCount> t{};
        for (int p = 0; p < kCodePageCount; ++p)
            for (int b = 0; b < 256; ++b)
                t[p][b] = cpmodel::Classify(PageChars(static_cast<CodePage>(p))[b]);
        return t;
    }();
    return tables;
}

// The case model is trained on ordinary prose, where a capital starts a word. A
// notice or a heading written in capitals breaks that at every letter, and a
// wrong reading that turns some capitals into small letters (CP866 read as Mac:
// the capitals share their bytes, Ё becomes "р") would look more like prose. So
// the case of a reading is scored both as it is and with every letter's case
// swapped (capitals become the small letters of ordinary prose), and the better
// of the two counts: a text may be written in capitals.
struct Scorer {
    CharClass prev{cpmodel::kSpace, false};
    double pairs = 0, asIs = 0, swapped = 0;
    static cpmodel::CaseState Swap(cpmodel::CaseState s) {
        return s == cpmodel::kUpper ? cpmodel::kLower : s == cpmodel::kLower ? cpmodel::kUpper : s;
    }
    void Add(CharClass c) {
        pairs += cpmodel::kPairLogP[prev.cls * cpmodel::kClassCount + c.cls];
        if (c.cls < cpmodel::kLetterClasses) {
            const cpmodel::CaseState before = cpmodel::CaseOf(prev);
            asIs += cpmodel::kCaseLogP[before * 2 + (c.upper ? 1 : 0)];
            swapped += cpmodel::kCaseLogP[Swap(before) * 2 + (c.upper ? 0 : 1)];
        }
        prev = c;
    }
    double Sum() const { return pairs + std::max(asIs, swapped); }
};

double ScoreBytes(std::string_view sample, const ClassTable& classes) {
    Scorer s;
    for (unsigned char b : sample)
        s.Add(classes[b]);
    return s.Sum();
}

// The UTF-8 reading of a sample whose bytes are known to be well-formed (a
// sequence cut by the sample's end reads as one odd character, as it should).
double ScoreUtf8(std::string_view sample, std::size_t& sequences) {
    Scorer s;
    sequences = 0;
    for (std::size_t i = 0; i < sample.size();) {
        const std::size_t at = i;
        s.Add(cpmodel::Classify(NextUtf8(sample, i)));
        if (i - at > 1) ++sequences;
    }
    return s.Sum();
}

bool HasHighByte(std::string_view bytes) {
    return std::any_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

bool StartsWith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

CodePageDetection Certain(DetectedPage page, bool bom) {
    CodePageDetection d;
    d.page = page;
    d.confidence = 1;
    d.bom = bom;
    return d;
}

} // namespace

CodePageDetection DetectCodePage(std::string_view bytes) {
    return DetectCodePageOfSample(bytes, {bytes.size(), IsValidUtf8(bytes), HasHighByte(bytes)});
}

CodePageDetection DetectCodePageOfSample(std::string_view bytes, const WholeFileFacts& facts) {
    if (facts.size % 2 == 0) {
        if (StartsWith(bytes, "\xFF\xFE")) return Certain(DetectedPage::Utf16Le, true);
        if (StartsWith(bytes, "\xFE\xFF")) return Certain(DetectedPage::Utf16Be, true);
    }
    const bool utf8 = facts.validUtf8;
    if (utf8 && StartsWith(bytes, "\xEF\xBB\xBF")) return Certain(DetectedPage::Utf8, true);

    const std::string_view sample = bytes.substr(0, kDetectSampleLength);
    constexpr double kNone = -std::numeric_limits<double>::infinity();
    std::array<double, kDetectedPageCount> score;
    score.fill(kNone);
    for (int p = 0; p < kCodePageCount; ++p)
        score[p] = ScoreBytes(sample, PageClasses()[p]);
    if (utf8 && facts.nonAscii) {
        std::size_t sequences = 0;
        score[int(DetectedPage::Utf8)] = ScoreUtf8(sample, sequences);
        // Non-ASCII beyond the sample only: the sample cannot tell, the whole text can.
        score[int(DetectedPage::Utf8)] += kUtf8SequenceBonus * static_cast<double>(std::max<std::size_t>(sequences, 1));
    }

    // Which 8-bit pages read the sample identically: compare their characters
    // for the byte values that occur.
    std::bitset<256> present;
    for (unsigned char b : sample)
        present.set(b);
    auto sameReading = [&](int p, int q) {
        if (p == q) return true;
        if (p >= kCodePageCount || q >= kCodePageCount) return false;
        for (int b = 0x80; b < 256; ++b)
            if (present[b] && PageChars(CodePage(p))[b] != PageChars(CodePage(q))[b]) return false;
        return true;
    };

    int best = 0;
    for (int p = 1; p < kDetectedPageCount; ++p)
        if (score[p] > score[best]) best = p; // earlier pages win ties
    // Shares of belief; the verdict's group is summed in the same order as the
    // total, so a text every page reads alike comes out at exactly 1.
    std::array<double, kDetectedPageCount> share{};
    double total = 0, verdictShare = 0;
    for (int p = 0; p < kDetectedPageCount; ++p) {
        share[p] = score[p] == kNone ? 0 : std::exp((score[p] - score[best]) / kTemperature);
        total += share[p];
        if (sameReading(best, p)) verdictShare += share[p];
    }
    for (double& s : share)
        s /= total;
    verdictShare /= total;

    CodePageDetection d;
    d.page = static_cast<DetectedPage>(best);
    d.confidence = std::min(1.0, verdictShare);
    for (int p = 0; p < kDetectedPageCount; ++p) {
        if (p == best || score[p] == kNone) continue;
        const bool same = sameReading(best, p);
        d.alternatives.push_back({static_cast<DetectedPage>(p), same ? d.confidence : share[p], same});
    }
    std::stable_sort(d.alternatives.begin(), d.alternatives.end(),
                     [](const PageReading& a, const PageReading& b) { return a.confidence > b.confidence; });
    const int win = int(DetectedPage::Win1251), mac = int(DetectedPage::Mac);
    d.sameText = (best == win || best == mac) && sameReading(win, mac);
    return d;
}

const char* DetectedPageName(DetectedPage page) {
    switch (page) {
    case DetectedPage::Utf8:
        return "UTF-8";
    case DetectedPage::Utf16Le:
        return "UTF-16LE";
    case DetectedPage::Utf16Be:
        return "UTF-16BE";
    default:
        return CodePageName(static_cast<CodePage>(page));
    }
}

std::string DetectionName(const CodePageDetection& d) {
    if (d.page == DetectedPage::Utf8 && d.bom) return "UTF-8-BOM";
    return DetectedPageName(d.page);
}

std::optional<CodePage> AsCodePage(DetectedPage page) {
    if (static_cast<int>(page) < kCodePageCount) return static_cast<CodePage>(page);
    return std::nullopt;
}

std::optional<std::string> UnicodeToWin1251(std::string_view bytes, DetectedPage page, std::size_t& unfit) {
    unfit = 0;
    std::string out;
    bool ok = true;
    auto put = [&](char32_t cp) {
        const int b = UnicodeToCp1251(cp);
        if (b < 0)
            ++unfit;
        else
            out.push_back(static_cast<char>(b));
    };
    if (page == DetectedPage::Utf8) {
        if (!IsValidUtf8(bytes)) return std::nullopt;
        if (StartsWith(bytes, "\xEF\xBB\xBF")) bytes.remove_prefix(3);
        out.reserve(bytes.size());
        for (std::size_t i = 0; i < bytes.size();)
            put(NextUtf8(bytes, i));
    } else if (page == DetectedPage::Utf16Le || page == DetectedPage::Utf16Be) {
        if (bytes.size() % 2 != 0) return std::nullopt;
        const bool be = page == DetectedPage::Utf16Be;
        if (StartsWith(bytes, be ? "\xFE\xFF" : "\xFF\xFE")) bytes.remove_prefix(2);
        auto unit = [&](std::size_t k) -> char32_t {
            const auto hi = static_cast<unsigned char>(bytes[2 * k + (be ? 0 : 1)]);
            const auto lo = static_cast<unsigned char>(bytes[2 * k + (be ? 1 : 0)]);
            return char32_t(hi) << 8 | lo;
        };
        const std::size_t units = bytes.size() / 2;
        out.reserve(units);
        for (std::size_t k = 0; k < units && ok; ++k) {
            const char32_t u = unit(k);
            if (u >= 0xD800 && u <= 0xDBFF && k + 1 < units && unit(k + 1) >= 0xDC00 && unit(k + 1) <= 0xDFFF) {
                put(0x10000 + ((u - 0xD800) << 10) + (unit(k + 1) - 0xDC00));
                ++k;
            } else if (u >= 0xD800 && u <= 0xDFFF) {
                ok = false; // a lone surrogate
            } else {
                put(u);
            }
        }
    } else {
        return std::nullopt;
    }
    if (!ok || unfit > 0) return std::nullopt;
    return out;
}

} // namespace bq

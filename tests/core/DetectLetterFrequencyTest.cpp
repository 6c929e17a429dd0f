// The whole-text letter-frequency detector, held to the literal thirteen-pass
// definition in DetectOracle.h.
#include "CodepagesTestSupport.h"
#include "DetectOracle.h"

#include "core/codepages/Detect.h"
#include "core/codepages/PageChars.h"
#include "core/codepages/UpperHalf.h"

#include <random>

using namespace bq;
using namespace cptest;

namespace {

// Runs both detectors and compares everything they produce.
void ExpectSameAsOracle(const std::string& text, const std::string& what, bool* tie = nullptr) {
    const auto fast = DetectByLetterFrequency(text);
    const auto slow = oracle::Detect(text);
    ASSERT_EQ(fast.has_value(), slow.has_value()) << what;
    if (!fast) return;
    EXPECT_EQ(fast->verdict.target, slow->target) << what;
    EXPECT_EQ(fast->verdict.source, slow->source) << what;
    EXPECT_EQ(fast->caption, slow->caption) << what;
    EXPECT_EQ(fast->text, slow->text) << what;
    if (tie && slow->tie) *tie = true;
}

// Each byte of `text` that `alphabetByte` accepts, read through `page` into Windows-1251.
std::string ReadLettersAs(const std::string& text, const char* page, bool (*alphabetByte)(unsigned char)) {
    std::string out = text;
    for (char& c : out) {
        const unsigned char b = static_cast<unsigned char>(c);
        if (alphabetByte(b)) c = static_cast<char>(MustIconvByte(b, page, kWin));
    }
    return out;
}

bool WinLetterByte(unsigned char b) {
    return b >= 0xC0;
}
bool DosLetterByte(unsigned char b) {
    return (b >= 0x80 && b <= 0xAF) || (b >= 0xE0 && b <= 0xEF);
}

} // namespace

TEST(DetectLetterFrequency, AlphabetsAreThePublishedPagesReadAsWindows1251) {
    const auto lit = oracle::Alphabets();
    for (int a = 0; a < kDetectorAlphabetCount; ++a) {
        EXPECT_STREQ(GetDetectorAlphabet(a).name, oracle::kNames[a]);
        EXPECT_EQ(GetDetectorAlphabet(a).bytes, lit[a]) << oracle::kNames[a];
    }
    const auto& win = GetDetectorAlphabet(0).bytes;
    for (int s = 0; s < 64; ++s) {
        const char32_t letter = s % 2 ? U'а' + s / 2 : U'А' + s / 2;
        EXPECT_EQ(Decode(win[s], kWin), letter);
        EXPECT_EQ(GetDetectorAlphabet(1).bytes[s], MustIconvByte(win[s], kKoi, kWin)) << s;
        EXPECT_EQ(GetDetectorAlphabet(2).bytes[s], MustIconvByte(win[s], kIso, kWin)) << s;
        EXPECT_EQ(Decode(GetDetectorAlphabet(3).bytes[s], kDos), letter) << s;
    }
    for (int k = 0; k < 64; ++k)
        EXPECT_EQ(kLetterFrequency[k], oracle::kShare[k]) << k;
}

TEST(DetectLetterFrequency, RepairsProseInEachPage) {
    const std::string prose = Prose();
    struct Case {
        const char* page;
        const char* caption;
        std::string expected;
    };
    const std::string koi = ProseIn(kKoi), dos = ProseIn(kDos), iso = ProseIn(kIso);
    const Case cases[] = {
        {kWin, "Brisquill QV 1.34 - win ->win", prose},
        // Only the bytes C0-FF are read as KOI8-R: Ё and ё stay at B3, A3.
        {kKoi, "Brisquill QV 1.34 - win ->koi", ReadLettersAs(koi, kKoi, WinLetterByte)},
        // The CP866 letters come back; Ё and ё stay at F0, F1.
        {kDos, "Brisquill QV 1.34 - dos ->win", ReadLettersAs(dos, kDos, DosLetterByte)},
        // Bytes C0-FF read as ISO 8859-5: small letters, Р-Я and ё come back,
        // А-П (B0-BF) and Ё (A1) are out of reach.
        {kIso, "Brisquill QV 1.34 - win ->iso", ReadLettersAs(iso, kIso, WinLetterByte)},
    };
    for (const Case& c : cases) {
        const auto r = DetectByLetterFrequency(ProseIn(c.page));
        ASSERT_TRUE(r) << c.page;
        EXPECT_EQ(r->caption, c.caption) << c.page;
        EXPECT_EQ(r->text, c.expected) << c.page;
    }
    // Apart from Ё and ё, the KOI8-R prose is whole again.
    std::string koiYo = prose;
    for (char& ch : koiYo)
        ch = ch == '\xA8' ? '\xB3' : ch == '\xB8' ? '\xA3' : ch;
    EXPECT_EQ(DetectByLetterFrequency(koi)->text, koiYo);

    // A KOI8-R text once taken for ISO 8859-5 and converted to Windows-1251.
    const std::string koiReadAsIso = *Iconv(koi, kIso, kWin);
    const auto r = DetectByLetterFrequency(koiReadAsIso);
    EXPECT_EQ(FrequencyVerdictText(r->verdict), "iso->koi");
    EXPECT_EQ(r->caption, "Brisquill QV 1.34 - iso ->koi");
}

TEST(DetectLetterFrequency, EmptyAndPlainTexts) {
    EXPECT_FALSE(DetectByLetterFrequency(""));
    EXPECT_EQ(ChooseByLetterFrequency(""), FrequencyVerdict{});
    const std::string ascii = "Nothing but ASCII in here.\r\n";
    const auto r = DetectByLetterFrequency(ascii);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->text, ascii);
    EXPECT_FALSE(r->verdict.Changes());
    EXPECT_EQ(r->caption, "Brisquill QV 1.34 - win ->win");
    EXPECT_EQ(FrequencyVerdictText(r->verdict), "win->win");
}

TEST(DetectLetterFrequency, OnePassMatchesTheLiteralDefinition) {
    const std::string prose = Prose();
    ExpectSameAsOracle(prose, "win prose");
    for (const char* page : {kKoi, kDos, kIso, kMac})
        ExpectSameAsOracle(ProseIn(page), page);
    ExpectSameAsOracle(*Iconv(ProseIn(kKoi), kIso, kWin), "koi read as iso");
    // KOI8-R has box drawing where CP866 has letters, and Windows-1251 has none:
    // iconv refuses, the whole-page conversion approximates them.
    ExpectSameAsOracle(RecodeToWin1251(ProseIn(kDos), CodePage::Koi8R), "dos read as koi");
    std::string big;
    for (int i = 0; i < 40; ++i)
        big += ProseIn(kKoi);
    ExpectSameAsOracle(big, "long koi");
    for (int b = 0; b < 256; ++b)
        ExpectSameAsOracle(std::string(1, static_cast<char>(b)), "byte " + std::to_string(b));

    // Random texts, many drawn from a handful of byte values so that candidates
    // often score alike and the tie rule decides.
    std::mt19937 rng(20240601);
    bool tieSeen = false;
    for (int round = 0; round < 400; ++round) {
        const int len = 1 + static_cast<int>(rng() % 120);
        std::string pool;
        if (round % 2) {
            const int kinds = 1 + static_cast<int>(rng() % 4);
            for (int k = 0; k < kinds; ++k)
                pool += static_cast<char>(0x80 + rng() % 128);
            pool += ' ';
        } else {
            for (int b = 0; b < 256; ++b)
                pool += static_cast<char>(b);
        }
        std::string text;
        for (int i = 0; i < len; ++i)
            text += pool[rng() % pool.size()];
        ExpectSameAsOracle(text, "random round " + std::to_string(round), &tieSeen);
    }
    EXPECT_TRUE(tieSeen) << "no random text reached the tie rule";
}

TEST(DetectLetterFrequency, CountsAndScoreBuildingBlocks) {
    const std::string s = std::string("\xE0\xE0\xC0", 3) + std::string(13, 'x');
    const ByteCounts c = CountBytes(s);
    EXPECT_EQ(c[0xE0], 2u);
    EXPECT_EQ(c[0xC0], 1u);
    EXPECT_EQ(c['x'], 13u);
    EXPECT_EQ(LetterFrequencyScore(c, s.size()), oracle::Score(s));
    // A map moves the source alphabet onto the target alphabet and nothing else.
    const ByteMap m = DetectorAlphabetMap(0, 3);
    EXPECT_EQ(m[0x80], 0xC0);
    EXPECT_EQ(m[0xEF], 0xFF);
    EXPECT_EQ(m[0xF0], 0xF0);
    EXPECT_EQ(m['a'], 'a');
}

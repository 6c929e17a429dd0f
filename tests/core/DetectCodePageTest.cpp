// The third code page detector: verdicts on prose cut to several lengths in each
// page, the readings that cannot be told apart, UTF-8 and UTF-16, and the pieces
// under it (the page characters, the UTF-8 check, the conversions after a verdict).
#include "CodepagesTestSupport.h"
#include "support/Cp1251Text.h"

#include "core/codepages/DetectCodePage.h"
#include "core/codepages/PageChars.h"
#include "core/codepages/Utf8Check.h"

#include <algorithm>

using namespace cptest;
using bq::CodePage;
using bq::DetectCodePage;
using bq::DetectedPage;

namespace {

struct PageCase {
    CodePage page;
    const char* iconvName; // ALT is written with CP866's letters
};
const PageCase kPages[] = {
    {CodePage::Win1251, kWin}, {CodePage::Dos866, kDos}, {CodePage::Koi8R, kKoi},
    {CodePage::Alt, kDos},     {CodePage::Iso, kIso},    {CodePage::Mac, kMac},
};

// What a page makes of bytes, character by character.
std::u32string Read(const std::string& bytes, CodePage page) {
    std::u32string s;
    for (unsigned char b : bytes)
        s += bq::PageChars(page)[b];
    return s;
}

std::string Utf8Prose() {
    return *Iconv(Prose(), kWin, "UTF-8");
}

const bq::PageReading* Alternative(const bq::CodePageDetection& d, DetectedPage page) {
    for (const auto& r : d.alternatives)
        if (r.page == page) return &r;
    return nullptr;
}

} // namespace

TEST(PageCharsTest, AgreeWithIconvForEveryByte) {
    for (const PageCase& c : kPages) {
        for (int b = 0x80; b < 256; ++b) {
            // Byte 98 is the editor's own stand-in for the byte Windows-1251 leaves
            // empty; Mac FF is the euro sign in the current Mac table, ¤ in older ones.
            if ((c.page == CodePage::Win1251 && b == 0x98) || (c.page == CodePage::Mac && b == 0xFF)) continue;
            const char32_t expected = Decode(static_cast<unsigned char>(b), c.iconvName);
            if (expected == 0) continue;
            EXPECT_EQ(bq::PageChars(c.page)[b], expected) << bq::CodePageName(c.page) << " byte " << b;
        }
    }
}

// Samples start at sentence starts of the prose fixture and are cut at the length,
// mid-word as often as not; a verdict is right when it reads the sample as written.
TEST(DetectCodePageTest, ReadsProseRightInEveryPageAtEveryLength) {
    const std::string& prose = Prose();
    std::vector<std::size_t> starts;
    for (std::size_t i = prose.find(". "); i != std::string::npos && starts.size() < 12; i = prose.find(". ", i + 1))
        starts.push_back(i + 2);
    for (const PageCase& c : kPages) {
        const std::string text = ProseIn(c.iconvName);
        for (std::size_t length : {16, 40, 100, 300, 1000}) {
            for (std::size_t start : starts) {
                const std::string sample = text.substr(std::min(start, text.size() - length), length);
                const auto d = DetectCodePage(sample);
                const auto page = bq::AsCodePage(d.page);
                ASSERT_TRUE(page);
                EXPECT_EQ(Read(sample, *page), Read(sample, c.page))
                    << bq::CodePageName(c.page) << " read as " << bq::CodePageName(*page) << ", " << length
                    << " bytes: " << bqtest::U(bq::RecodeToWin1251(sample, c.page));
                // Long enough, the verdict is sure enough for opening a file.
                if (length >= 300) {
                    EXPECT_GE(d.confidence, bq::kConfidentDetection) << length;
                }
            }
        }
    }
}

TEST(DetectCodePageTest, WindowsAndMacReadingsThatAgreeAreOneAnswer) {
    using bqtest::W;
    // а-ю only: both pages read these bytes alike.
    const auto same = DetectCodePage(W("ваша книга лежит на столе, в доме тихо"));
    EXPECT_EQ(same.page, DetectedPage::Win1251);
    EXPECT_TRUE(same.sameText);
    const auto* mac = Alternative(same, DetectedPage::Mac);
    ASSERT_TRUE(mac);
    EXPECT_TRUE(mac->sameText);
    EXPECT_EQ(mac->confidence, same.confidence);
    EXPECT_GE(same.confidence, bq::kConfidentDetection);

    // я, capitals and ё are where they part.
    struct Case {
        const char* utf8;
        const char* iconvName;
        DetectedPage expected;
    } cases[] = {
        {"моя книга", kMac, DetectedPage::Mac},
        {"моя книга", kWin, DetectedPage::Win1251},
        {"Книга на столе", kMac, DetectedPage::Mac},
        {"Книга на столе", kWin, DetectedPage::Win1251},
        {"всё прошло", kMac, DetectedPage::Mac},
        {"всё прошло", kWin, DetectedPage::Win1251},
    };
    for (const Case& c : cases) {
        const auto d = DetectCodePage(*Iconv(c.utf8, "UTF-8", c.iconvName));
        EXPECT_EQ(d.page, c.expected) << c.utf8 << " in " << c.iconvName;
        EXPECT_FALSE(d.sameText) << c.utf8;
    }
}

TEST(DetectCodePageTest, Cp866AndAltAreOneAnswer) {
    const auto d = DetectCodePage(ProseIn(kDos));
    EXPECT_EQ(d.page, DetectedPage::Dos866);
    const auto* alt = Alternative(d, DetectedPage::Alt);
    ASSERT_TRUE(alt);
    EXPECT_TRUE(alt->sameText);
    EXPECT_FALSE(d.sameText) << "the flag is about Windows-1251 and Mac";
}

TEST(DetectCodePageTest, TextEveryPageReadsAlikeIsCertainWindows1251) {
    for (const std::string& text : {std::string(), std::string("plain ASCII text, 42 lines\r\n")}) {
        const auto d = DetectCodePage(text);
        EXPECT_EQ(d.page, DetectedPage::Win1251);
        EXPECT_EQ(d.confidence, 1.0);
        EXPECT_TRUE(d.sameText);
        EXPECT_EQ(d.alternatives.size(), 5u) << "the other five pages, and no UTF-8";
        for (const auto& r : d.alternatives)
            EXPECT_TRUE(r.sameText);
    }
}

TEST(DetectCodePageTest, UnicodeForms) {
    const std::string utf8 = Utf8Prose();
    const std::string utf16le = *Iconv(Prose(), kWin, "UTF-16LE"), utf16be = *Iconv(Prose(), kWin, "UTF-16BE");
    struct Case {
        const char* what;
        std::string bytes;
        DetectedPage page;
        bool bom;
        const char* name;
    } cases[] = {
        {"UTF-8", utf8, DetectedPage::Utf8, false, "UTF-8"},
        {"UTF-8 with BOM", "\xEF\xBB\xBF" + utf8, DetectedPage::Utf8, true, "UTF-8-BOM"},
        {"a short UTF-8 line", "Привет", DetectedPage::Utf8, false, "UTF-8"},
        {"UTF-16LE", "\xFF\xFE" + utf16le, DetectedPage::Utf16Le, true, "UTF-16LE"},
        {"UTF-16BE", "\xFE\xFF" + utf16be, DetectedPage::Utf16Be, true, "UTF-16BE"},
    };
    for (const Case& c : cases) {
        const auto d = DetectCodePage(c.bytes);
        EXPECT_EQ(d.page, c.page) << c.what;
        EXPECT_EQ(d.bom, c.bom) << c.what;
        EXPECT_EQ(bq::DetectionName(d), c.name) << c.what;
        EXPECT_GE(d.confidence, bq::kConfidentDetection) << c.what;
        if (c.bom) {
            EXPECT_EQ(d.confidence, 1.0) << c.what;
        }
    }
    // An odd length cannot be UTF-16, whatever its first two bytes: "яю" and more.
    EXPECT_EQ(DetectCodePage(bqtest::W("яюный текст")).page, DetectedPage::Win1251);
}

TEST(DetectCodePageTest, Utf8ValidityCoversTheWholeTextBeyondTheSample) {
    std::string utf8;
    while (utf8.size() < 3 * bq::kDetectSampleLength)
        utf8 += Utf8Prose();
    // One stray byte at the very end: not UTF-8, although the sample looks it.
    const auto broken = DetectCodePage(utf8 + "\xFF");
    EXPECT_NE(broken.page, DetectedPage::Utf8);
    EXPECT_FALSE(Alternative(broken, DetectedPage::Utf8));

    // ASCII in the sample, the only non-ASCII character far behind it.
    const std::string late = std::string(2 * bq::kDetectSampleLength, 'a') + "\xD0\xAF";
    EXPECT_EQ(DetectCodePage(late).page, DetectedPage::Utf8);
    EXPECT_EQ(DetectCodePage(late.substr(0, late.size() - 1)).page, DetectedPage::Win1251)
        << "the last sequence is cut off";
}

TEST(Utf8CheckTest, AcceptsWellFormedAndRejectsTheRest) {
    struct Case {
        std::string bytes;
        bool valid;
    } cases[] = {
        {"", true},
        {"ASCII only", true},
        {"\xD0\x9F\xD1\x80\xD0\xB8", true},       // При
        {"\xE2\x80\x94", true},                   // —
        {"\xF0\x9F\x98\x80", true},               // an emoji
        {"\xF4\x8F\xBF\xBF", true},               // U+10FFFF
        {"\xC0\x8A", false},                      // overlong LF
        {"\xE0\x80\x8A", false},                  // overlong, three bytes
        {"\xF0\x80\x80\x8A", false},              // overlong, four bytes
        {"\xED\xA0\x80", false},                  // a surrogate
        {"\xF4\x90\x80\x80", false},              // above U+10FFFF
        {"\xD0", false},                          // cut off
        {"\xE2\x80", false},                      // cut off
        {"\x80", false},                          // a lone continuation byte
        {"\xD0\x9F\x80", false},                  // one continuation too many
        {"\xFF", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(bq::IsValidUtf8(c.bytes), c.valid) << testing::PrintToString(c.bytes);
    // The same faults at every place around the sixteen-byte ASCII steps and the
    // blocks of the state machine.
    for (std::size_t at : {0, 1, 15, 16, 17, 31, 32, 63, 64, 65, 100}) {
        for (const char* bad : {"\xFF", "\xC0\x8A", "\xD0", "\x80"}) {
            const std::string text = std::string(at, 'x') + bad + (std::string(bad) == "\xD0" ? "" : "tail");
            EXPECT_FALSE(bq::IsValidUtf8(text)) << at << " " << testing::PrintToString(text);
        }
        EXPECT_TRUE(bq::IsValidUtf8(std::string(at, 'x') + "\xD0\xAF" + std::string(at, 'y')));
    }
}

TEST(RecodeToWin1251Test, EveryPageComesBackWhole) {
    // Ё and ё too, which the letter tables leave where they are.
    for (const PageCase& c : kPages)
        EXPECT_EQ(bq::RecodeToWin1251(ProseIn(c.iconvName), c.page), Prose()) << bq::CodePageName(c.page);
}

TEST(UnicodeToWin1251Test, ConvertsWhenEveryCharacterFits) {
    std::size_t unfit = 99;
    EXPECT_EQ(bq::UnicodeToWin1251("\xEF\xBB\xBF" + Utf8Prose(), DetectedPage::Utf8, unfit), Prose());
    EXPECT_EQ(unfit, 0u);
    EXPECT_EQ(bq::UnicodeToWin1251("\xFF\xFE" + *Iconv(Prose(), kWin, "UTF-16LE"), DetectedPage::Utf16Le, unfit),
              Prose());
    EXPECT_EQ(bq::UnicodeToWin1251(*Iconv(Prose(), kWin, "UTF-16BE"), DetectedPage::Utf16Be, unfit), Prose());

    // é and an emoji (a surrogate pair in UTF-16) have no Windows-1251 byte.
    EXPECT_FALSE(bq::UnicodeToWin1251("caf\xC3\xA9 \xF0\x9F\x98\x80", DetectedPage::Utf8, unfit));
    EXPECT_EQ(unfit, 2u);
    EXPECT_FALSE(bq::UnicodeToWin1251(std::string("\xFF\xFE" "a\0\x3D\xD8\x00\xDE", 8), DetectedPage::Utf16Le, unfit));
    EXPECT_EQ(unfit, 1u);
    // Not well-formed at all.
    EXPECT_FALSE(bq::UnicodeToWin1251(std::string("a\0\x00\xD8", 4), DetectedPage::Utf16Le, unfit));
    EXPECT_FALSE(bq::UnicodeToWin1251("\xD0", DetectedPage::Utf8, unfit));
}

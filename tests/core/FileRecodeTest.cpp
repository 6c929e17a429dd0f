// Converting files between the pages and UTF-8 piece by piece, against iconv;
// and the byte maps applied to long texts (the vector paths) against the table.
#include "CodepagesTestSupport.h"

#include "core/codepages/ByteMap.h"
#include "core/codepages/Converters.h"
#include "core/codepages/FileRecode.h"
#include "core/codepages/PageChars.h"

#include <random>

using namespace cptest;
using bq::CodePage;
using bq::DetectedPage;

namespace {

const struct {
    CodePage page;
    const char* iconvName;
} kPages[] = {{CodePage::Win1251, kWin}, {CodePage::Dos866, kDos}, {CodePage::Koi8R, kKoi},
              {CodePage::Iso, kIso},     {CodePage::Mac, kMac}};

DetectedPage D(CodePage p) { return static_cast<DetectedPage>(p); }

// Every byte 80-FF whose character the page has (iconv agrees), between Russian words.
std::string PageText(const char* iconvName) {
    std::string s = *Iconv("Съешь же ещё этих мягких французских булок, да выпей чаю. Ёж\r\n", "UTF-8", iconvName);
    for (int b = 0x80; b < 256; ++b) {
        // Mac FF is the euro sign in iconv's newer table, ¤ in the older one the program keeps.
        if (std::string_view(iconvName) == kMac && b == 0xFF) continue;
        if (Iconv(std::string(1, static_cast<char>(b)), iconvName, "UTF-8")) s += static_cast<char>(b);
    }
    return s;
}

// The conversion fed in pieces of `step` bytes.
std::optional<std::string> InPieces(const std::string& in, DetectedPage from, DetectedPage to, std::size_t step) {
    bq::PageConverter c(from, to);
    std::string out;
    for (std::size_t i = 0; i < in.size(); i += step)
        c.Convert(std::string_view(in).substr(i, step), out);
    if (!c.Finish(out)) return std::nullopt;
    return out;
}

} // namespace

TEST(FileRecodeTest, PagesToUtf8AndBackAgreeWithIconvWhereverThePiecesAreCut) {
    for (const auto& p : kPages) {
        const std::string text = PageText(p.iconvName);
        const std::string utf8 = *Iconv(text, p.iconvName, "UTF-8");
        for (std::size_t step : {std::size_t(1), std::size_t(2), std::size_t(3), std::size_t(7), text.size()}) {
            SCOPED_TRACE(std::string(p.iconvName) + " in pieces of " + std::to_string(step));
            EXPECT_EQ(InPieces(text, D(p.page), DetectedPage::Utf8, step), utf8);
            EXPECT_EQ(InPieces(utf8, DetectedPage::Utf8, D(p.page), step), text);
            // A byte-order mark is dropped, not converted.
            EXPECT_EQ(InPieces("\xEF\xBB\xBF" + utf8, DetectedPage::Utf8, D(p.page), step), text);
        }
    }
}

TEST(FileRecodeTest, BetweenPagesByCharacterWhereTheTargetHasIt) {
    for (const auto& from : kPages) {
        for (const auto& to : kPages) {
            const std::string russian =
                *Iconv("Съешь же ещё этих мягких французских булок, да выпей чаю. Ёж", "UTF-8", from.iconvName);
            EXPECT_EQ(bq::ConvertPage(russian, D(from.page), D(to.page)), *Iconv(russian, from.iconvName, to.iconvName))
                << from.iconvName << " -> " << to.iconvName;
        }
    }
}

TEST(FileRecodeTest, Utf8ThatDoesNotFitOrIsBrokenIsRefusedWithTheReason) {
    const struct {
        const char* what;
        std::string utf8;
        std::size_t unfit, malformed;
        char32_t first;
    } cases[] = {
        {"a character KOI8-R lacks", "caf\xC3\xA9 \xE2\x82\xAC", 2, 0, 0xE9},
        {"a stray continuation byte", "ab\x80", 0, 1, 0},
        {"cut off at the end", "ab\xD0", 0, 1, 0},
        {"overlong", "\xC0\x8A", 0, 2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        bq::PageConverter conv(DetectedPage::Utf8, DetectedPage::Koi8R);
        std::string out;
        conv.Convert(c.utf8, out);
        EXPECT_FALSE(conv.Finish(out));
        EXPECT_EQ(conv.Unfit(), c.unfit);
        EXPECT_EQ(conv.Malformed(), c.malformed);
        if (c.unfit) {
            EXPECT_EQ(conv.FirstUnfit(), c.first);
        }
    }
}

TEST(FileRecodeTest, PageNamesIncludeUtf8) {
    EXPECT_EQ(bq::ParseFilePage("utf-8"), DetectedPage::Utf8);
    EXPECT_EQ(bq::ParseFilePage("UTF8"), DetectedPage::Utf8);
    EXPECT_EQ(bq::ParseFilePage("koi"), DetectedPage::Koi8R);
    EXPECT_EQ(bq::ParseFilePage("Windows 1251"), DetectedPage::Win1251);
    EXPECT_EQ(bq::ParseFilePage("UTF-16"), std::nullopt);
}

// The vector paths handle 32 or 64 bytes at a time, the tail by table: every
// converter over long random texts, at every start offset and odd lengths.
TEST(FileRecodeTest, ByteMapsOnLongTextsMatchTheTable) {
    std::mt19937 rng(7);
    std::string text(4096 + 77, '\0');
    for (char& c : text)
        c = static_cast<char>(rng() % 3 == 0 ? rng() % 0x80 : rng() % 256);
    text.replace(100, 200, std::string(200, 'a')); // an all-ASCII stretch too
    for (const std::string& name : bq::ConverterNames()) {
        const auto converter = bq::ParseConverter(name == "RecodeLetters:N" ? "RecodeLetters:17" : name);
        ASSERT_TRUE(converter) << name;
        const bq::ByteMap& map = bq::ConverterMap(*converter);
        for (std::size_t offset : {0, 1, 31, 63}) {
            std::string s = text.substr(offset);
            bq::ApplyByteMap(s, map);
            for (std::size_t i = 0; i < s.size(); ++i)
                ASSERT_EQ(static_cast<unsigned char>(s[i]), map[static_cast<unsigned char>(text[offset + i])])
                    << name << " offset " << offset << " at " << i;
        }
    }
    // A map that moves ASCII as well takes the table path.
    bq::ByteMap shift{};
    for (int i = 0; i < 256; ++i)
        shift[i] = static_cast<unsigned char>(i + 1);
    std::string s = text;
    bq::ApplyByteMap(s, shift);
    for (std::size_t i = 0; i < s.size(); ++i)
        ASSERT_EQ(static_cast<unsigned char>(s[i]), static_cast<unsigned char>(text[i] + 1));
}

// The quick detector that reads the first 40 bytes four ways.
#include "CodepagesTestSupport.h"

#include "core/codepages/Detect.h"

using namespace bq;
using namespace cptest;

TEST(DetectGuess, HistogramDistanceCountsEveryByteInTheLength) {
    // The reference holds 9969 counts in all; ASCII adds nothing to any bin.
    EXPECT_DOUBLE_EQ(HistogramDistance(""), 9969);
    EXPECT_DOUBLE_EQ(HistogramDistance("plain"), 9969);
    // One а in five bytes: its bin is 2000 against 742.
    EXPECT_DOUBLE_EQ(HistogramDistance("\xE0"
                                       "abcd"),
                     9969 - 742 + (2000 - 742));
    // Bytes 80-BF count too, against a reference of 0.
    EXPECT_DOUBLE_EQ(HistogramDistance("\x80\x80"
                                       "ab"),
                     9969 + 5000);
    // Russian text lies far closer than its KOI8-R reading.
    EXPECT_LT(HistogramDistance(Prose()), HistogramDistance(ProseIn(kKoi)) / 2);
}

TEST(DetectGuess, ReadingRowsFollowThePublishedPages) {
    struct Case {
        int row;
        const char* page;
    };
    for (const Case c : {Case{1, kKoi}, Case{2, kDos}, Case{3, kIso}}) {
        const std::string out = RecodeByRow(AllBytes(), c.row);
        for (unsigned b = 0; b < 256; ++b) {
            unsigned expected = b;
            const bool letter = IsLetter64(Decode(static_cast<unsigned char>(b), c.page));
            if (letter) expected = MustIconvByte(b, c.page, kWin);
            if (c.row == 2) {
                if (b == 0xC4) expected = 0x97; // horizontal line read as a dash
                if (b == 0xF0) expected = 0xA8;
                if (b == 0xF1) expected = 0xB8;
                if (b == 0xFF) expected = 0xA9;
            }
            if (c.row == 3 && b >= 0xF0) expected = b - 0x40; // ISO F1 (ё) comes out as B1
            EXPECT_EQ(static_cast<unsigned char>(out[b]), expected) << "row " << c.row << " byte " << b;
        }
    }
    EXPECT_EQ(RecodeByRow(AllBytes(), 0), AllBytes());
}

TEST(DetectGuess, RepairsProseInEachPage) {
    const std::string prose = Prose();
    auto replace = [](std::string s, char from, char to) {
        for (char& c : s)
            if (c == from) c = to;
        return s;
    };
    struct Case {
        const char* page;
        int row;
        std::string expected;
    };
    const Case cases[] = {
        {kWin, 0, prose},
        // KOI8-R Ё and ё (B3, A3) are not letters of the reading.
        {kKoi, 1, replace(replace(prose, '\xA8', '\xB3'), '\xB8', '\xA3')},
        {kDos, 2, prose},
        // ISO Ё (A1) stays; ё (F1) lands on B1.
        {kIso, 3, replace(replace(prose, '\xA8', '\xA1'), '\xB8', '\xB1')},
    };
    for (const Case& c : cases) {
        const std::string text = ProseIn(c.page);
        EXPECT_EQ(GuessRow(text), c.row) << c.page;
        EXPECT_EQ(GuessAndRecode(text), c.expected) << c.page;
    }
}

TEST(DetectGuess, OnlyTheFirstFortyBytesDecide) {
    const std::string win = Prose(), koi = ProseIn(kKoi);
    // A Windows-1251 opening keeps a KOI8-R rest as it is.
    const std::string a = win.substr(0, 40) + koi.substr(40);
    EXPECT_EQ(GuessAndRecode(a), a);
    // A KOI8-R opening converts the whole text, the Windows-1251 rest too.
    const std::string b = koi.substr(0, 40) + win.substr(40);
    EXPECT_EQ(GuessRow(b), 1);
    EXPECT_EQ(GuessAndRecode(b), RecodeByRow(b, 1));
}

TEST(DetectGuess, ShortAndPlainTextsPassUnchanged) {
    const std::string koi5 = "\xF0\xD2\xC9\xD7\xC5"; // "Приве" in KOI8-R
    for (std::size_t n = 0; n < 5; ++n) {
        EXPECT_EQ(GuessRow(koi5.substr(0, n)), 0) << n;
        EXPECT_EQ(GuessAndRecode(koi5.substr(0, n)), koi5.substr(0, n)) << n;
    }
    EXPECT_EQ(GuessRow(koi5), 1);
    EXPECT_EQ(GuessAndRecode(koi5), "\xCF\xF0\xE8\xE2\xE5");
    const std::string ascii = "Only ASCII here,\r\nover two lines.\r\n";
    EXPECT_EQ(GuessRow(ascii), 0);
    EXPECT_EQ(GuessAndRecode(ascii), ascii);
}

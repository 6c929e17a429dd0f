// The coding window's page-to-page conversions, page and converter names.
#include "CodepagesTestSupport.h"

#include "core/codepages/AnsiConverters.h"
#include "core/codepages/Recode.h"
#include "core/codepages/UpperHalf.h"

using namespace bq;
using namespace cptest;

namespace {

std::string StepNames(CodePage from, CodePage to) {
    std::string s;
    for (const Converter& c : RecodeSteps(from, to))
        s += (s.empty() ? "" : " ") + ConverterName(c);
    return s;
}

} // namespace

TEST(CodepagesRecode, EveryPairRunsTheWindowsConverters) {
    using P = CodePage;
    const P pages[] = {P::Win1251, P::Dos866, P::Koi8R, P::Alt, P::Iso, P::Mac};
    // Rows: from; columns: to, in the window's order.
    const char* table[6][6] = {
        {"", "WinToCp866", "WinToKoi", "RecodeLetters:17", "RecodeLetters:18", "RecodeLetters:20"},
        {"Cp866ToWin", "", "Cp866ToKoi", "", "Cp866ToIso", "Cp866ToWin AnsiToMac"},
        {"KoiToWin", "KoiToCp866", "", "RecodeLetters:9", "RecodeLetters:10", "RecodeLetters:11"},
        {"RecodeLetters:4", "RecodeLetters:4 WinToCp866", "RecodeLetters:2", "", "RecodeLetters:1",
         "RecodeLetters:3"},
        {"RecodeLetters:8", "RecodeLetters:8 WinToCp866", "RecodeLetters:6", "RecodeLetters:5", "",
         "RecodeLetters:7"},
        {"RecodeLetters:16", "RecodeLetters:16 WinToCp866", "RecodeLetters:15", "RecodeLetters:13",
         "RecodeLetters:14", ""},
    };
    for (int f = 0; f < 6; ++f) {
        for (int t = 0; t < 6; ++t) {
            EXPECT_EQ(StepNames(pages[f], pages[t]), table[f][t])
                << CodePageName(pages[f]) << " -> " << CodePageName(pages[t]);
            // RecodePage runs the steps in one pass; the result is the same.
            std::string stepwise = AllBytes();
            for (const Converter& c : RecodeSteps(pages[f], pages[t]))
                stepwise = Convert(stepwise, c);
            EXPECT_EQ(RecodePage(AllBytes(), pages[f], pages[t]), stepwise);
        }
    }
}

TEST(CodepagesRecode, WindowEdgeCases) {
    // DOS866 to MAC: а-ю end on E0-FE and я on DF.
    const std::string dosSmall = "\xA0\xA1\xEE\xEF"; // а б ю я
    EXPECT_EQ(RecodePage(dosSmall, CodePage::Dos866, CodePage::Mac), "\xE0\xE1\xFE\xDF");
    // MAC to DOS866 goes through the letter tables, which never move Ё and ё.
    EXPECT_EQ(RecodePage("\xA8\xB8\x80\xDF", CodePage::Mac, CodePage::Dos866), "\xA8\xB8\x80\xEF");
    // ALT to ISO moves the letters only.
    EXPECT_EQ(RecodePage("\xF0\xF1\x80\xEF", CodePage::Alt, CodePage::Iso), "\xF0\xF1\xB0\xEF");
    // DOS866 and ALT hold the letters at the same bytes: nothing to convert.
    EXPECT_EQ(RecodePage(AllBytes(), CodePage::Dos866, CodePage::Alt), AllBytes());
    EXPECT_EQ(RecodePage("", CodePage::Iso, CodePage::Mac), "");
}

TEST(CodepagesRecode, ProseMatchesThePublishedPagesAndComesBack) {
    const std::string prose = Prose();
    // The letter tables never move Ё and ё: they stay at their Windows-1251 bytes.
    auto withWinYo = [&](std::string text) {
        for (std::size_t i = 0; i < text.size(); ++i)
            if (prose[i] == '\xA8' || prose[i] == '\xB8') text[i] = prose[i];
        return text;
    };
    struct Case {
        CodePage page;
        const char* iconvName;
        bool keepsYo;     // the conversion leaves Ё and ё at their Windows-1251 bytes
        bool yoComesBack; // ... and those bytes are no letters of the page
    };
    const Case cases[] = {{CodePage::Koi8R, kKoi, false, true},
                          {CodePage::Mac, kMac, true, true},
                          {CodePage::Alt, kDos, true, false}, // A8 is и in ALT
                          {CodePage::Iso, kIso, true, false}, // B8 is И in ISO
                          {CodePage::Dos866, kDos, true, false}};
    std::string noYo = prose;
    for (char& ch : noYo)
        if (ch == '\xA8' || ch == '\xB8') ch = '\xE5';
    for (const Case& c : cases) {
        const std::string there = RecodePage(prose, CodePage::Win1251, c.page);
        EXPECT_EQ(there, c.keepsYo ? withWinYo(ProseIn(c.iconvName)) : ProseIn(c.iconvName))
            << CodePageName(c.page);
        if (c.yoComesBack) {
            EXPECT_EQ(RecodePage(there, c.page, CodePage::Win1251), prose) << CodePageName(c.page);
        }
        EXPECT_EQ(RecodePage(RecodePage(noYo, CodePage::Win1251, c.page), c.page, CodePage::Win1251), noYo)
            << CodePageName(c.page);
    }
}

TEST(CodepagesRecode, PageNamesAndAliases) {
    struct Case {
        const char* name;
        std::optional<CodePage> page;
    };
    const Case cases[] = {
        {"WIN1251", CodePage::Win1251},
        {"WIN", CodePage::Win1251},
        {"Windows 1251", CodePage::Win1251},
        {"ANSI", CodePage::Win1251},
        {"win1251", CodePage::Win1251},
        {"DOS866", CodePage::Dos866},
        {"Dos 866", CodePage::Dos866},
        {"IBM", CodePage::Dos866},
        {"ALT", CodePage::Alt},
        {"KOI8-R", CodePage::Koi8R},
        {"KOI", CodePage::Koi8R},
        {"koi8-r", CodePage::Koi8R},
        {"ISO", CodePage::Iso},
        {"MAC", CodePage::Mac},
        {"Mac", CodePage::Mac},
        {"", std::nullopt},
        {"KOI8", std::nullopt},
        {"CP1251", std::nullopt},
        {"WIN1251 ", std::nullopt},
        {"DOS 866x", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseCodePage(c.name), c.page) << '"' << c.name << '"';
    for (int p = 0; p < kCodePageCount; ++p)
        EXPECT_EQ(ParseCodePage(CodePageName(static_cast<CodePage>(p))), static_cast<CodePage>(p));
}

TEST(CodepagesRecode, ConverterNames) {
    for (const std::string& name : ConverterNames()) {
        if (name == "RecodeLetters:N") continue;
        auto c = ParseConverter(name);
        ASSERT_TRUE(c) << name;
        EXPECT_EQ(ConverterName(*c), name);
    }
    EXPECT_EQ(ConverterNames().size(), 16u);
    EXPECT_EQ(Convert("\xC0", *ParseConverter("WinToKoi")), WinToKoi("\xC0"));
    EXPECT_EQ(Convert("\xFF", *ParseConverter("AnsiToMac")), AnsiToMac("\xFF"));
    EXPECT_EQ(Convert("\xFF", *ParseConverter("cp866toiso")), Cp866ToIso("\xFF"));
    auto letters = ParseConverter("RecodeLetters:17");
    ASSERT_TRUE(letters);
    EXPECT_EQ(letters->kind, ConverterKind::RecodeLetters);
    EXPECT_EQ(letters->pair, 17);
    EXPECT_EQ(ParseConverter("RecodeLetters:0")->pair, 0);
    EXPECT_EQ(Convert(AllBytes(), *ParseConverter("RecodeLetters:255")), AllBytes());
    for (const char* bad : {"", "RecodeLetters", "RecodeLetters:", "RecodeLetters:256", "RecodeLetters:-1",
                            "RecodeLetters:1x", "RecodeLetters: 1", "WinToKoi ", "WinToKOI8", "Letters:3"})
        EXPECT_FALSE(ParseConverter(bad)) << '"' << bad << '"';
}

// brisquill-tool recode, convert and detect.
#include "ToolRunner.h"

#include "core/codec/Cp1251.h"
#include "core/codepages/AnsiConverters.h"
#include "core/codepages/Detect.h"
#include "core/codepages/LetterTables.h"
#include "core/codepages/Recode.h"
#include "core/codepages/UpperHalf.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

using namespace bq;

namespace {

// Runs the command-line tool through RunTool and compares its exit status, standard output and
// standard error with expected results. Most expected bytes come from calling the converters
// directly, so the tables check how names, options and input reach those converters, while the
// converters' own letter tables are taken as given. The helpers supply the data: Russian prose in
// Windows-1251, a string of all byte values, and a byte substitution for letters that a repair
// leaves alone. Where a test has a table, one loop runs all its rows, and a failed EXPECT does not
// stop the later ones.
std::string Prose() {
    const auto path = std::filesystem::path(BRISQUILL_TEST_DATA) / "prose_ru.txt";
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Holds each value from 0 to 255 once, so one run covers every byte a converter can meet; NUL, CR
// and LF must also survive the way through standard input and output.
std::string AllBytes() {
    std::string s(256, '\0');
    for (int i = 0; i < 256; ++i)
        s[i] = static_cast<char>(i);
    return s;
}

// Takes `s` by value: the caller's string stays as it was and the changed copy is returned, which
// lets calls nest.
std::string Replace(std::string s, char from, char to) {
    for (char& c : s)
        if (c == from) c = to;
    return s;
}

} // namespace

TEST(CodepagesTool, RecodeAndConvertRunTheConverters) {
    const std::string prose = Prose();
    // Prose() gives an empty string when its file cannot be opened. Without this stop, an empty
    // result would match an empty expectation and the prose rows would pass.
    ASSERT_GT(prose.size(), 1000u);
    const std::string file = TempFile("prose.txt", prose);
    const std::string bytes = AllBytes();
    struct Case {
        std::vector<std::string> args;
        std::string input;
        std::string expected;
    };
    // Rows with a file argument have empty input, so the right output can only have come from the
    // file; "-" and no argument both read standard input. DOS866 to MAC is expected to go through
    // Windows-1251: Cp866ToWin, then AnsiToMac. Two names of one page, such as DOS866 and ALT,
    // must give the bytes back unchanged.
    const Case cases[] = {
        {{"recode", "WIN1251", "KOI8-R", file}, "", WinToKoi(prose)},
        {{"recode", "Windows 1251", "koi"}, bytes, WinToKoi(bytes)},
        {{"recode", "KOI8-R", "ALT", "-"}, bytes, RecodeLetters(bytes, 9)},
        {{"recode", "DOS866", "MAC"}, bytes, AnsiToMac(Cp866ToWin(bytes))},
        {{"recode", "ISO", "IBM"}, bytes, WinToCp866(RecodeLetters(bytes, 8))},
        {{"recode", "DOS866", "ALT"}, bytes, bytes},
        {{"recode", "MAC", "Mac"}, bytes, bytes},
        {{"recode", "ANSI", "ISO"}, "", ""},
        {{"convert", "WinToKoi", file}, "", WinToKoi(prose)},
        {{"convert", "AnsiToIbm"}, bytes, AnsiToIbm(bytes)},
        {{"convert", "Cp866ToIso"}, bytes, Cp866ToIso(bytes)},
        {{"convert", "RecodeLetters:17"}, bytes, RecodeLetters(bytes, 17)},
        {{"convert", "RecodeLetters:0"}, bytes, bytes},
        {{"convert", "KoiToCp866"}, bytes, KoiToCp866(bytes)},
    };
    for (const Case& c : cases) {
        const ToolResult r = RunTool(c.args, c.input);
        EXPECT_EQ(r.status, 0) << c.args[1] << " " << r.err;
        EXPECT_EQ(r.out, c.expected) << c.args[0] << " " << c.args[1];
        EXPECT_EQ(r.err, "");
    }
}

TEST(CodepagesTool, DetectPrintsVerdictsAndRepairs) {
    const std::string prose = Prose();
    const std::string koi = WinToKoi(prose), dos = AnsiToIbm(prose), iso = AnsiToIso(prose);
    // KOI8-R Ё and ё stay where they are: neither detector reads them.
    const std::string koiRepaired = Replace(Replace(prose, '\xA8', '\xB3'), '\xB8', '\xA3');
    struct Case {
        std::vector<std::string> args;
        std::string input;
        std::string out;
    };
    // Without "--apply" the tool prints verdicts, with it only the text. In the full run the
    // frequency detector sees what the guess has already repaired: `dos` gives guess 2, is
    // Windows-1251 by then, and the second line says win->win. "--frequency-only" leaves the guess
    // out, so the same `dos` gives dos->win.
    const Case cases[] = {
        {{"detect"}, prose, "guess: 0\nfrequency: win->win\n"},
        // The guess repairs the KOI8-R text; the frequency detector then finds nothing to do.
        {{"detect"}, koi, "guess: 1\nfrequency: win->win\n"},
        {{"detect", "--apply"}, koi, koiRepaired},
        {{"detect", "--frequency-only"}, koi, "frequency: win->koi\n"},
        {{"detect", "--frequency-only", "--apply"}, koi, koiRepaired},
        {{"detect"}, dos, "guess: 2\nfrequency: win->win\n"},
        {{"detect", "--apply"}, dos, prose},
        {{"detect", "--frequency-only"}, dos, "frequency: dos->win\n"},
        {{"detect"}, iso, "guess: 3\nfrequency: win->win\n"},
        {{"detect", "--frequency-only"}, iso, "frequency: win->iso\n"},
        {{"detect"}, "", "guess: 0\nfrequency: win->win\n"},
        {{"detect", "--apply"}, "", ""},
        // Four bytes are too few for the guess; the frequency detector still runs.
        {{"detect"},
         "\xF0\xD2\xC9\xD7",
         "guess: 0\nfrequency: " + FrequencyVerdictText(ChooseByLetterFrequency("\xF0\xD2\xC9\xD7")) + "\n"},
        {{"detect", "--apply"}, "\xF0\xD2\xC9\xD7", DetectByLetterFrequency("\xF0\xD2\xC9\xD7")->text},
        {{"detect", "--apply", TempFile("koi.txt", koi)}, "", koiRepaired},
        // Text shown as UTF-8 in the wrong page, repaired at the edges.
        {{"--utf8", "detect", "--apply"}, Cp1251ToUtf8(koi), Cp1251ToUtf8(koiRepaired)},
    };
    for (const Case& c : cases) {
        const ToolResult r = RunTool(c.args, c.input);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, c.out) << c.args.back() << " on " << c.input.substr(0, 20);
    }
}

TEST(CodepagesTool, BadNamesAndArgumentsAreOneLineErrors) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    const Case cases[] = {
        {{"recode", "CP1251", "KOI8-R"}, "unknown code page 'CP1251'"},
        {{"recode", "WIN1251", "KOI9"}, "unknown code page 'KOI9'"},
        {{"recode", "WIN1251"}, "missing target code page"},
        {{"recode"}, "missing source code page"},
        {{"recode", "WIN", "KOI", "a", "b"}, "too many arguments"},
        {{"recode", "WIN", "KOI", "/no/such/file"}, "cannot read /no/such/file"},
        {{"convert", "WinToKoi8"}, "unknown converter 'WinToKoi8'"},
        {{"convert", "RecodeLetters:300"}, "unknown converter 'RecodeLetters:300'"},
        {{"convert"}, "missing converter name"},
        {{"detect", "--best", "a", "b"}, "does not go with several files"},
        {{"detect", "--best", "--apply"}, "--best goes alone"},
    };
    for (const Case& c : cases) {
        // One byte of input is supplied so that empty output means the command refused, not that
        // there was nothing to convert.
        const ToolResult r = RunTool(c.args, "\xC0");
        EXPECT_EQ(r.status, 2) << c.message;
        EXPECT_EQ(r.out, "") << c.message;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        // The first line feed must be the last character, so there is exactly one. An empty `err`
        // would pass here, as npos equals 0 - 1; the message check above rules that out.
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
    }
}

// "PAGE CONFIDENCE": the page as the tool names pages, the confidence with two
// decimals, rounded down so that 1.00 is kept for the certain cases.
TEST(CodepagesTool, DetectBestPrintsPageAndConfidence) {
    const std::string prose = Prose();
    const std::string utf8 = Cp1251ToUtf8(prose);
    struct Case {
        std::string input;
        const char* page;
        // True where a byte order mark settles the page, or where the input is plain ASCII or
        // empty. These rows must give exactly 1.00, the others at least 0.95.
        bool certain;
    };
    const Case cases[] = {
        {prose, "WIN1251", false},
        {WinToKoi(prose), "KOI8-R", false},
        {AnsiToIbm(prose), "DOS866", false},
        {AnsiToIso(prose), "ISO", false},
        {AnsiToMac(prose), "MAC", false},
        {utf8, "UTF-8", false},
        {"\xEF\xBB\xBF" + utf8, "UTF-8-BOM", true},
        {std::string("\xFF\xFE\x1F\x04\x40\x04", 6), "UTF-16LE", true}, // "Пр"
        {std::string("\xFE\xFF\x04\x1F\x04\x40", 6), "UTF-16BE", true},
        {"plain ASCII\r\n", "WIN1251", true},
        {"", "WIN1251", true},
    };
    for (const Case& c : cases) {
        const ToolResult r = RunTool({"detect", "--best"}, c.input);
        EXPECT_EQ(r.status, 0) << r.err;
        // In "KOI8-R 0.97\n" the page is the first six characters; the confidence starts one past
        // the space and keeps its line feed.
        const std::string page = r.out.substr(0, r.out.find(' '));
        EXPECT_EQ(page, c.page);
        const std::string confidence = r.out.substr(page.size() + 1);
        // A digit, the point, two decimals and the line feed. This is an ASSERT because back() on
        // an empty string is undefined.
        ASSERT_EQ(confidence.size(), 5u) << r.out;
        EXPECT_EQ(confidence.back(), '\n');
        if (c.certain)
            EXPECT_EQ(confidence, "1.00\n");
        else
            EXPECT_GE(std::stod(confidence), 0.95) << c.page;
    }
}

TEST(CodepagesTool, DetectNamesUnicodeTextAndConvertsItOnlyWhenEverythingFits) {
    const std::string prose = Prose();
    const std::string utf8 = Cp1251ToUtf8(prose);
    EXPECT_EQ(RunTool({"detect"}, utf8).out, "encoding: UTF-8\n");
    EXPECT_EQ(RunTool({"detect"}, "\xEF\xBB\xBF" + utf8).out, "encoding: UTF-8-BOM\n");
    // The explicit length keeps the final NUL, the high byte of "z" in UTF-16LE; a plain literal
    // would end before it and leave an odd number of bytes.
    EXPECT_EQ(RunTool({"detect"}, std::string("\xFF\xFEz\0", 4)).out, "encoding: UTF-16LE\n");
    const ToolResult repaired = RunTool({"detect", "--apply"}, "\xEF\xBB\xBF" + utf8);
    EXPECT_EQ(repaired.status, 0);
    // The byte order mark is dropped along with the encoding: the output starts with the first
    // byte of the prose.
    EXPECT_EQ(repaired.out, prose);

    // é has no Windows-1251 byte: nothing is written rather than a "?".
    const ToolResult refused = RunTool({"detect", "--apply"}, utf8 + "caf\xC3\xA9\n");
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.out, "");
    // The count is of characters, not bytes: C3 A9 is one é. That single letter also holds back
    // all the prose before it, which would have converted.
    EXPECT_NE(refused.err.find("1 of its characters have no Windows-1251 byte"), std::string::npos) << refused.err;
}

// Spelling against the dictionaries Debian installs (hunspell-ru, hunspell-en-us),
// plus small dictionaries written by the tests where a property of the dictionary
// itself (its encoding, ё in its entries) is what the case is about.
#include "TempDirTest.h"
#include "core/spelling/MarkupMask.h"
#include "core/spelling/Speller.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <iconv.h>

namespace {

using bq::Speller;
using bq::SpellSettings;
using bq::SpellWord;

const std::vector<std::string> kSystem = {"/usr/share/hunspell"};

std::string Joined(std::string_view line, const std::vector<SpellWord>& words) {
    std::string out;
    for (const SpellWord& w : words) {
        if (!out.empty()) out += '|';
        out += line.substr(w.byteStart, w.byteLength);
    }
    return out;
}

const Speller& System() {
    static Speller s(kSystem);
    return s;
}

TEST(Spelling, FindsTheInstalledDictionaries) {
    ASSERT_TRUE(System().HasRussian()) << "hunspell-ru is installed by scripts/install-deps";
    ASSERT_TRUE(System().HasEnglish()) << "hunspell-en-us is installed by scripts/install-deps";
    EXPECT_FALSE(Speller({"/nonexistent"}).HasAny());
}

struct LineCase {
    const char* line;
    const char* misspelt; // the rejected words, joined by '|'
};

TEST(Spelling, WordTable) {
    const LineCase cases[] = {
        // correct Russian and English, and typos in each
        {"Привет, мир! Как дела?", ""},
        {"Превет, мир!", "Превет"},
        {"The quick brown fox jumps over the lazy dog.", ""},
        {"The quikc brown fox", "quikc"},
        // е written for ё
        {"елка, еж и еще все", ""},
        {"Ёлка и ёж", ""},
        // Russian and English in one line, each against its own dictionary
        {"Мы читаем book и пишем letter", ""},
        {"Мы читаем boook и пишем леттер", "boook|леттер"},
        // a Latin "с" typed among Cyrillic letters
        {"\x63лово", "\x63лово"},
        // capitals and digits are skipped by default; lower-case neighbours are not
        {"ЫВАПРО и ЙЦУКЕН", ""},
        {"mp3, 5-й, 2a3b и x86", ""},
        {"ывапро mp3", "ывапро"},
        // hyphenated words are judged whole
        {"кто-то сказал по-русски", ""},
        {"кто-тто", "кто-тто"},
        {"пишем - с тире - и-", ""},
        // words next to « » — № and other punctuation
        {"«Слово» — №5, «Ошибкка»; (текст) [слово]", "Ошибкка"},
        {"—слово— №слово «ощибка»", "ощибка"},
        {"don't do it", ""},
        // stress marks are not part of the spelling
        {"ко\xCC\x81шка", ""},
        // numbers and signs are no words
        {"1995 — 2024, 3.14 % № §", ""},
    };
    for (const LineCase& c : cases)
        EXPECT_EQ(Joined(c.line, System().Misspelt(c.line)), c.misspelt) << c.line;
}

TEST(Spelling, OptionsAndLanguages) {
    Speller s(kSystem);
    const std::string line = "ЫВАПРО абв1 Превет Helo";
    EXPECT_EQ(Joined(line, s.Misspelt(line)), "Превет|Helo");
    SpellSettings all;
    all.filter.ignoreCapitals = false;
    all.filter.ignoreDigits = false;
    s.SetSettings(all);
    EXPECT_EQ(Joined(line, s.Misspelt(line)), "ЫВАПРО|абв1|Превет|Helo");
    SpellSettings onlyEnglish;
    onlyEnglish.russian = false;
    s.SetSettings(onlyEnglish);
    EXPECT_EQ(Joined(line, s.Misspelt(line)), "Helo");
    SpellSettings onlyRussian;
    onlyRussian.english = false;
    s.SetSettings(onlyRussian);
    EXPECT_EQ(Joined(line, s.Misspelt(line)), "Превет");
}

TEST(Spelling, ColumnsCountCharacters) {
    // Cyrillic letters take two bytes, the emoji two UTF-16 units.
    const std::string line = "«Ёж» \xF0\x9F\x98\x80 ошибкка";
    const auto bad = System().Misspelt(line);
    ASSERT_EQ(bad.size(), 1u);
    EXPECT_EQ(bad[0].column, 7);
    EXPECT_EQ(bad[0].length, 7);
    EXPECT_EQ(bad[0].utf16Column, 8);
    EXPECT_EQ(bad[0].utf16Length, 7);
    EXPECT_EQ(bad[0].byteStart, line.find("ошибкка"));
}

TEST(Spelling, Suggestions) {
    auto has = [](const std::vector<std::string>& list, const std::string& w) {
        return std::find(list.begin(), list.end(), w) != list.end();
    };
    EXPECT_TRUE(has(System().Suggest("превет"), "привет"));
    EXPECT_TRUE(has(System().Suggest("helo"), "hello"));
    EXPECT_LE(System().Suggest("ывапро", 3).size(), 3u);
}

class SpellingFiles : public bqtest::TempDirTest {
protected:
    std::string Koi8(const std::string& utf8) {
        iconv_t cd = iconv_open("KOI8-R", "UTF-8");
        std::string out(utf8.size() * 2, '\0');
        char* in = const_cast<char*>(utf8.data());
        std::size_t inLeft = utf8.size(), outLeft = out.size();
        char* o = out.data();
        iconv(cd, &in, &inLeft, &o, &outLeft);
        iconv_close(cd);
        out.resize(out.size() - outLeft);
        return out;
    }
};

TEST_F(SpellingFiles, DictionaryInKoi8r) {
    // A dictionary written in KOI8-R, as older Russian dictionaries are: words go in
    // and suggestions come out as UTF-8.
    Put(Path("ru_RU.aff"), "SET KOI8-R\nTRY оаеёилкт\n");
    Put(Path("ru_RU.dic"), Koi8("3\nёлка\nкот\nмолоко\n"));
    Speller s({dir_});
    ASSERT_TRUE(s.HasRussian());
    EXPECT_FALSE(s.HasEnglish());
    const std::string line = "кот молокко елка ёлка Кот";
    EXPECT_EQ(Joined(line, s.Misspelt(line)), "молокко");
    const auto list = s.Suggest("молокко");
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(list[0], "молоко");
    // No English dictionary here: English words can't be judged and are left alone.
    EXPECT_TRUE(s.Misspelt("qwertyuiop").empty());
}

TEST_F(SpellingFiles, YoWrittenWhereTheDictionaryHasYe) {
    // The reverse is the dictionary's call: "ёж" where it only has "еж" stays wrong.
    Put(Path("ru_RU.aff"), "SET UTF-8\n");
    Put(Path("ru_RU.dic"), "2\nеж\nтрёхзвёздный\n");
    Speller s({dir_});
    const std::string line = "еж Еж ёж трехзвездный трехзвёздный";
    EXPECT_EQ(Joined(line, s.Misspelt(line)), "ёж");
}

TEST_F(SpellingFiles, PersonalDictionarySurvivesARestart) {
    const std::string path = Path("UserDict.lst");
    {
        Speller s(kSystem);
        ASSERT_TRUE(s.UsePersonalDictionary(path)); // no file yet: an empty list
        EXPECT_FALSE(s.IsCorrect("Брисквилл"));
        ASSERT_TRUE(s.AddToPersonal("Брисквилл"));
        ASSERT_TRUE(s.AddToPersonal("brisquill"));
        ASSERT_TRUE(s.AddToPersonal("Брисквилл")); // not written twice
        EXPECT_FALSE(s.AddToPersonal("два слова"));
        EXPECT_FALSE(s.AddToPersonal(""));
        EXPECT_TRUE(s.IsCorrect("Брисквилл"));
    }
    EXPECT_EQ(Get(path), "Брисквилл\nbrisquill\n");
    Speller again(kSystem);
    ASSERT_TRUE(again.UsePersonalDictionary(path));
    const std::string line = "Брисквилл БРИСКВИЛЛ Brisquill brisquill Брисквиллл";
    EXPECT_EQ(Joined(line, again.Misspelt(line)), "Брисквиллл");
    // A list written elsewhere: a byte-order mark, CR LF, blanks and empty lines.
    Put(path, "\xEF\xBB\xBFслововвв\r\n\r\n  текстт \r\n");
    ASSERT_TRUE(again.UsePersonalDictionary(path));
    EXPECT_EQ(again.Personal().Words(), (std::vector<std::string>{"слововвв", "текстт"}));
    EXPECT_TRUE(again.Misspelt("слововвв текстт").empty());
}

TEST(Spelling, SkippedWordsLastTheSession) {
    Speller s(kSystem);
    EXPECT_FALSE(s.IsCorrect("ывапро"));
    s.Ignore("ывапро");
    EXPECT_TRUE(s.IsCorrect("ывапро"));
    EXPECT_TRUE(s.Misspelt("ывапро Ывапро").empty());
    EXPECT_FALSE(Speller(kSystem).IsCorrect("ывапро"));
}

} // namespace

namespace {

TEST(Spelling, HtmlTagsAndEntitiesAreNotChecked) {
    const LineCase cases[] = {
        {"<p class=\"vnimanie\">Привет&nbsp;мир&mdash;ощибка</p>", "ощибка"},
        {"<a href='http://example.com/kartinka'>картинка</a>", ""},
        {"&laquo;Слово&raquo; &#171;Ошибкка&#187;", "Ошибкка"},
        {"alt=\"fotografiya\"> текст <img src=x", ""}, // a tag begun and one left open
        {"AT&T и R&D", ""},
    };
    for (const LineCase& c : cases) {
        const std::string masked = bq::MaskMarkup(c.line);
        EXPECT_EQ(Joined(masked, System().Misspelt(masked)), c.misspelt) << c.line;
    }
    // Columns stay where they were.
    const std::string line = "<b>Ёж</b> ощибка";
    const auto bad = System().Misspelt(bq::MaskMarkup(line));
    ASSERT_EQ(bad.size(), 1u);
    EXPECT_EQ(bad[0].utf16Column, 10);
}

} // namespace

#include "ToolRunner.h"
#include "core/codec/Cp1251.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>

namespace {

using bq::Utf8ToCp1251;

bool OneLine(const std::string& s) {
    return !s.empty() && s.find('\n') == s.size() - 1;
}

TEST(NumbersTool, Words) {
    ToolResult r = RunTool({"words", "1234567"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, Utf8ToCp1251("один миллион двести тридцать четыре тысячи пятьсот шестьдесят семь\n"));

    r = RunTool({"--utf8", "words", "21000"});
    EXPECT_EQ(r.out, "двадцать одна тысяча\n");

    // The editor inserts "Value is too large"; from a shell it is a refusal.
    r = RunTool({"words", std::string(22, '5')});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("Value is too large"), std::string::npos);

    r = RunTool({"words", "12a"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("\"12a\" is not valid integer value! Try again"), std::string::npos) << r.err;
    EXPECT_TRUE(OneLine(r.err));

    r = RunTool({"--utf8", "words", "пять"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("\"пять\" is not valid integer value!"), std::string::npos) << r.err;

    EXPECT_EQ(RunTool({"words"}).status, 2);
}

TEST(NumbersTool, AmountInTheCLocale) {
    ToolResult r = RunTool({"--utf8", "amount", "rub", "1234.56", "--locale", "C"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "Одна тысяча двести тридцать четыре рубля 56 копеек.\n");

    r = RunTool({"amount", "usd", "21", "--locale", "C"});
    EXPECT_EQ(r.out, Utf8ToCp1251("Двадцать один доллар 00 центов.\n"));

    r = RunTool({"--utf8", "amount", "eur", "11.11", "--locale", "POSIX"});
    EXPECT_EQ(r.out, "Одиннадцать евро 11 евроцентов.\n");

    // The other separator, a negative amount and one too large are refused.
    for (const char* bad : {"1234,56", "-5", "1000000000000"}) {
        r = RunTool({"amount", "rub", bad, "--locale", "C"});
        EXPECT_EQ(r.status, 2) << bad;
        EXPECT_NE(r.err.find("\"" + std::string(bad) + "\" is not valid floating value! Try again"),
                  std::string::npos)
            << r.err;
        EXPECT_TRUE(OneLine(r.err));
    }
    EXPECT_EQ(RunTool({"amount", "yen", "5", "--locale", "C"}).status, 2);
    EXPECT_EQ(RunTool({"amount", "rub", "5", "--locale", "no_SUCH.locale"}).status, 2);
    EXPECT_EQ(RunTool({"amount", "rub", "", "--locale", "C"}).status, 2);
    EXPECT_EQ(RunTool({"amount", "rub"}).status, 2);
}

// A Russian locale compiled into a temporary folder, for the comma separator;
// empty when the machine cannot build one.
std::string RussianLocaleDir() {
    static const std::string dir = [] {
        namespace fs = std::filesystem;
        const fs::path d = fs::path(TempFile("locale-marker", "")).parent_path() / "locales";
        fs::create_directories(d);
        const std::string cmd =
            "localedef -i ru_RU -f UTF-8 '" + (d / "ru_RU.UTF-8").string() + "' >/dev/null 2>&1";
        [[maybe_unused]] int rc = std::system(cmd.c_str());
        return fs::exists(d / "ru_RU.UTF-8" / "LC_NUMERIC") ? d.string() : std::string();
    }();
    return dir;
}

// Sets an environment variable and restores its old value (or absence).
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(NumbersTool, AmountWithACommaLocale) {
    const std::string dir = RussianLocaleDir();
    if (dir.empty()) GTEST_SKIP() << "cannot compile a ru_RU locale here";
    // Set for the tool's runs only; the variables are put back as they were.
    const ScopedEnv locpath("LOCPATH", dir);
    ToolResult named = RunTool({"--utf8", "amount", "rub", "2,01", "--locale", "ru_RU.UTF-8"});
    ToolResult dot = RunTool({"amount", "rub", "2.01", "--locale", "ru_RU.UTF-8"});
    ToolResult fromEnvironment;
    {
        // Without --locale the environment's locale decides.
        const ScopedEnv all("LC_ALL", "ru_RU.UTF-8");
        fromEnvironment = RunTool({"--utf8", "amount", "rub", "15,02"});
    }
    EXPECT_EQ(named.status, 0) << named.err;
    EXPECT_EQ(named.out, "Два рубля 01 копейка.\n");
    EXPECT_EQ(dot.status, 2);
    EXPECT_EQ(fromEnvironment.status, 0) << fromEnvironment.err;
    EXPECT_EQ(fromEnvironment.out, "Пятнадцать рублей 02 копейки.\n");
}

// Locale names are the program's own data: a Russian name works on a machine that
// has generated no Russian locale (this one has only C and POSIX).
TEST(NumbersTool, AmountKnowsLocalesTheSystemHasNotGenerated) {
    const ScopedEnv locpath("LOCPATH", "/nonexistent");
    ToolResult r = RunTool({"--utf8", "amount", "rub", "1234,56", "--locale", "ru_RU"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "Одна тысяча двести тридцать четыре рубля 56 копеек.\n");
    EXPECT_EQ(RunTool({"--utf8", "amount", "usd", "3.5", "--locale", "de_CH.UTF-8"}).out,
              "Три доллара 50 центов.\n");

    // A refusal says which separator was expected, and whose.
    r = RunTool({"amount", "rub", "1234.56", "--locale", "ru_RU"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("\"1234.56\" is not valid floating value! Try again"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("decimal separator of locale ru_RU is ','"), std::string::npos) << r.err;
    EXPECT_TRUE(OneLine(r.err));

    // A separator Windows-1251 cannot write is refused with the locale's name.
    r = RunTool({"amount", "rub", "5", "--locale", "ar_EG"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("ar_EG"), std::string::npos) << r.err;
    r = RunTool({"amount", "rub", "5", "--locale", "xx_YY"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("unknown locale xx_YY"), std::string::npos) << r.err;
}

// Without --locale the environment's numeric locale decides, named as the editor
// reads it: LC_ALL, then LC_NUMERIC, then LANG; a name outside the data counts as C.
TEST(NumbersTool, AmountWithoutALocaleFollowsTheEnvironment) {
    const struct {
        const char* lcAll;
        const char* lcNumeric;
        const char* lang;
        const char* separator;
    } cases[] = {
        {"ru_RU.UTF-8", "", "", ","},
        {"", "ru_RU.UTF-8", "en_US.UTF-8", ","},
        {"en_US.UTF-8", "ru_RU.UTF-8", "", "."},
        {"", "", "uk_UA.UTF-8", ","},
        {"", "", "", "."},
        {"xx_YY", "", "", "."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.lcAll) + "|" + c.lcNumeric + "|" + c.lang);
        const ScopedEnv all("LC_ALL", c.lcAll), numeric("LC_NUMERIC", c.lcNumeric), lang("LANG", c.lang);
        const std::string other = std::string(c.separator) == "," ? "." : ",";
        ToolResult r = RunTool({"--utf8", "amount", "rub", std::string("7") + c.separator + "25"});
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, "Семь рублей 25 копеек.\n");
        r = RunTool({"amount", "rub", "7" + other + "25"});
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find(std::string("is '") + c.separator + "'"), std::string::npos) << r.err;
    }
}

TEST(NumbersTool, UsCommas) {
    EXPECT_EQ(RunTool({"uscommas", "1234567"}).out, "1,234,567\n");
    EXPECT_EQ(RunTool({"uscommas", "1234.56"}).out, "1,234,.56\n");
    EXPECT_EQ(RunTool({"uscommas", ""}).out, "\n");
    // Under --utf8 the grouping counts characters, not UTF-8 bytes.
    EXPECT_EQ(RunTool({"--utf8", "uscommas", "абвг"}).out, "а,бвг\n");
}

TEST(NumbersTool, Compare) {
    // Each file is taken as an editor pane holds it: every line ends in CR LF.
    const std::string main = TempFile("main.txt", "abc"), second = TempFile("second.txt", "xyz\n");
    ToolResult r = RunTool({"compare", "1", second, main});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "25%\n");
    EXPECT_EQ(RunTool({"compare", "2", second, main}).out, "40%\n");
    EXPECT_EQ(RunTool({"compare", "1", second, main, "--len", "1"}).out, "40%\n"); // CR and LF of 10

    const std::string text = "Мама мыла раму.\r\nРаму мыла мама.\r\n";
    const std::string crlf = TempFile("crlf.txt", Utf8ToCp1251(text));
    const std::string lf = TempFile("lf.txt", Utf8ToCp1251("Мама мыла раму.\nРаму мыла мама."));
    EXPECT_EQ(RunTool({"compare", "1", crlf, lf}).out, "100%\n");
    EXPECT_EQ(RunTool({"compare", "2", crlf, lf}).out, "100%\n");
    const std::string upper = TempFile("upper.txt", Utf8ToCp1251("МАМА МЫЛА РАМУ.\r\nРАМУ МЫЛА МАМА.\r\n"));
    EXPECT_EQ(RunTool({"compare", "1", crlf, upper}).out, "100%\n"); // letter case is ignored here

    const std::string empty = TempFile("empty.txt", "");
    EXPECT_EQ(RunTool({"compare", "1", empty, main}).out, "0%\n");
    r = RunTool({"compare", "2", empty, main});
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(OneLine(r.err));

    EXPECT_EQ(RunTool({"compare", "3", second, main}).status, 2);
    EXPECT_EQ(RunTool({"compare", "1", second, main, "--len", "0"}).status, 2);
    EXPECT_EQ(RunTool({"compare", "1", second, main, "--len", "3x"}).status, 2);
    EXPECT_EQ(RunTool({"compare", "1", second}).status, 2);
    EXPECT_EQ(RunTool({"compare", "1", second, "/no/such/file"}).status, 2);
}

} // namespace

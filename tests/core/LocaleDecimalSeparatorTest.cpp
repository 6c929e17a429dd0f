#include "core/numwords/LocaleDecimalSeparator.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

using bq::LocaleDecimalSeparator;

TEST(LocaleDecimalSeparator, NamesAsSystemsSpellThem) {
    const struct {
        const char* name;
        std::optional<std::string> separator;
    } cases[] = {
        {"ru_RU", ","},
        {"ru_RU.UTF-8", ","},
        {"ru_RU.KOI8-R", ","},
        {"ru", ","},
        {"RU_ru", ","}, // case does not matter
        {"ru-RU", ","}, // the hyphenated form
        {"ru_UA", ","},
        {"sr_RS@latin", ","}, // a modifier
        {"uk_UA.utf8", ","},
        {"en_US.UTF-8", "."},
        {"en_ZA", ","}, // a territory that differs from its language, both ways
        {"de_DE@euro", ","},
        {"de_CH.UTF-8", "."},
        {"es_419", "."}, // a numeric territory
        {"es_ES", ","},
        {"no_NO", ","}, // the old name of Norwegian Bokmal
        {"ar_EG", "\xd9\xab"},
        {"C", "."},
        {"C.UTF-8", "."},
        {"POSIX", "."},
        // Not locale names, or a language the data does not know.
        {"", std::nullopt},
        {"r", std::nullopt},
        {"xx_YY", std::nullopt},
        {"no_SUCH.locale", std::nullopt},
        {"ru_", std::nullopt},
        {"ru_R1", std::nullopt},
        {"ru_RUS", std::nullopt},
        {"../../etc/passwd", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LocaleDecimalSeparator(c.name), c.separator) << c.name;
}

TEST(LocaleDecimalSeparator, TheNumericLocaleOfAnEnvironment) {
    using bq::NumericLocaleName;
    EXPECT_EQ(NumericLocaleName("de_DE", "ru_RU", "en_US"), "de_DE");
    EXPECT_EQ(NumericLocaleName("", "ru_RU", "en_US"), "ru_RU");
    EXPECT_EQ(NumericLocaleName(nullptr, nullptr, "en_US"), "en_US");
    EXPECT_EQ(NumericLocaleName(nullptr, "", ""), "C");
}

} // namespace

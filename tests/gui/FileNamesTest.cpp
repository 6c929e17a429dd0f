// File names keep their bytes through a QString, whatever the bytes are.
#include "platform/FileNames.h"

#include <gtest/gtest.h>

namespace {

TEST(FileNamesTest, EveryByteStringSurvivesTheTrip) {
    const std::string cases[] = {
        "plain.txt",
        "\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82.txt", // "Привет.txt" in UTF-8
        "\xcf\xf0\xe8\xe2\xe5\xf2.txt",                         // the same in Windows-1251
        "\xff",                                                  // a byte UTF-8 never uses
        "a\xd0",                                                 // a sequence cut short
        "\xed\xa0\x80",                                          // an encoded surrogate
        "\xc0\xaf",                                              // an overlong slash
        "\xf0\x9f\x98\x80 \xe9t\xe9",                            // an emoji, then Latin-1
    };
    for (const std::string& bytes : cases) {
        const QString name = bq::FileNameFromLocal(bytes);
        EXPECT_EQ(bq::LocalFileName(name), bytes) << bytes;
        EXPECT_FALSE(bq::DisplayFileName(name).contains(QChar(0xDCFF))) << bytes;
    }
    // Valid UTF-8 reads as the text it is.
    EXPECT_EQ(bq::FileNameFromLocal("\xd0\x9f\xd1\x80"), QStringLiteral("Пр"));
    EXPECT_EQ(bq::DisplayFileName(bq::FileNameFromLocal("\xcf\xf0.txt")), QStringLiteral("\uFFFD\uFFFD.txt"));
}

} // namespace

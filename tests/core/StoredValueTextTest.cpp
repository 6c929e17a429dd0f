// The settings stores' value forms, read without Qt.
#include "core/formats/StoredValueText.h"

#include <gtest/gtest.h>

using namespace bq;

// Every point size that may be stored reads back from its height alone, as a store
// written by a program that keeps only the height gives it (750 points and more were
// lost before: their heights lie beyond -999, found by fuzzing).
TEST(StoredValueText, EverySizeReadsBackFromItsHeight) {
    for (int points : {1, 8, 10, 72, 749, 750, 999}) {
        SCOPED_TRACE(points);
        EXPECT_EQ(StoredPointSize(std::nullopt, StoredHeight(points)), points);
        EXPECT_EQ(StoredPointSize(points, -5), points) << "the size wins over the height";
    }
    EXPECT_EQ(StoredPointSize(1000, std::nullopt), std::nullopt);
    EXPECT_EQ(StoredPointSize(std::nullopt, StoredHeight(999) - 1), std::nullopt);
    EXPECT_EQ(StoredPointSize(std::nullopt, 0), std::nullopt);
}

TEST(StoredValueText, BooleansColoursAndStyles) {
    EXPECT_EQ(StoredBool("TRUE"), true);
    EXPECT_EQ(StoredBool("false"), false);
    EXPECT_EQ(StoredBool("yes"), std::nullopt);
    EXPECT_EQ(StoredColor(0xFFFFFF), 0xFFFFFFu);
    EXPECT_EQ(StoredColor(-16777211), std::nullopt) << "a system colour";
    EXPECT_EQ(ParseStoredFontStyle("[fsBold, FSITALIC,,junk]"), (StoredFontStyle{true, true, false, false}));
    EXPECT_EQ(ParseStoredFontStyle("fsBold"), std::nullopt);
    EXPECT_EQ(StoredFontStyleText({true, false, true, false}), "[fsBold,fsUnderline]");
}

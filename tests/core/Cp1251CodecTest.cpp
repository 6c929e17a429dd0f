#include "core/codec/Cp1251.h"

#include <gtest/gtest.h>
#include <iconv.h>
#include <map>

// glibc's CP1251 table is the independent oracle; 0x98 is unassigned there
// and maps to U+0098 here so that every byte survives the round trip.
TEST(Cp1251Codec, AllBytesMatchIconvAndRoundTrip) {
    iconv_t cd = iconv_open("UTF-8", "CP1251");
    ASSERT_NE(cd, (iconv_t)-1);
    for (int b = 0; b < 256; ++b) {
        if (b == 0x98) continue;
        char in[1] = {static_cast<char>(b)};
        char out[8] = {};
        char* pin = in;
        char* pout = out;
        size_t inLeft = 1, outLeft = sizeof out;
        ASSERT_NE(iconv(cd, &pin, &inLeft, &pout, &outLeft), (size_t)-1) << b;
        EXPECT_EQ(bq::Cp1251ToUtf8(std::string(1, static_cast<char>(b))), std::string(out, pout)) << b;
    }
    iconv_close(cd);

    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    EXPECT_EQ(bq::Utf8ToCp1251(bq::Cp1251ToUtf8(all)), all);
    EXPECT_EQ(bq::Cp1251ToUnicode(0x98), 0x98u);
}

TEST(Cp1251Codec, UnmappableAndMalformedBecomeReplacement) {
    EXPECT_EQ(bq::Utf8ToCp1251("a\xE4\xB8\xAD" "b"), "a?b");         // CJK: no byte
    EXPECT_EQ(bq::Utf8ToCp1251("a\xC3" "b"), "a?b");                 // truncated sequence
    EXPECT_EQ(bq::Utf8ToCp1251("\xD0\x81\xD1\x91"), "\xA8\xB8");     // Ё ё
    EXPECT_EQ(bq::Utf8ToCp1251("\xE2\x84\x96"), "\xB9");             // №
    EXPECT_EQ(bq::Utf8ToCp1251(""), "");
}

TEST(Cp1251Codec, OverlongFormsAreMalformedNotTheCharacterTheySpell) {
    struct Case {
        const char* utf8;
        const char* bytes;
    } cases[] = {
        {"a\xC0\x8A" "b", "a??b"},    // LF in two bytes
        {"\xC0\x80", "??"},           // NUL
        {"\xE0\x80\x8D", "???"},      // CR in three bytes
        {"\xE0\x90\x90", "???"},      // А (U+0410) in three bytes
        {"\xF0\x80\x81\x81", "????"}, // 'A' in four bytes
        // The shortest forms still decode: at the limits (one character without a byte each)...
        {"\xC2\x80\xE0\xA0\x80", "??"},
        {"\xC2\xA0\xE2\x80\x94", "\xA0\x97"}, // ...and no-break space, em dash
    };
    for (const Case& c : cases)
        EXPECT_EQ(bq::Utf8ToCp1251(c.utf8), c.bytes) << c.utf8;
}

// Every code point, checked against the byte table read backwards: each of the 256
// code points gives its byte and nothing else gives one (the lookup is split into
// ranges, and a code point at the edge of one must not slip through).
TEST(Cp1251Codec, EveryCodePointNarrowsExactlyToItsByte) {
    std::map<char32_t, int> byteOf;
    for (int b = 0; b < 256; ++b)
        byteOf.emplace(bq::Cp1251ToUnicode(static_cast<unsigned char>(b)), b);
    ASSERT_EQ(byteOf.size(), 256u);
    for (char32_t cp = 0; cp <= 0x10FFFF; ++cp) {
        const auto it = byteOf.find(cp);
        ASSERT_EQ(bq::UnicodeToCp1251(cp), it == byteOf.end() ? -1 : it->second) << std::hex << static_cast<unsigned long>(cp);
    }
    EXPECT_EQ(bq::UnicodeToCp1251(0x110000), -1);
    EXPECT_EQ(bq::UnicodeToCp1251(0xFFFFFFFF), -1);
}

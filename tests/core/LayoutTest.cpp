/*
 * Pins down two kinds of conversion, each in both directions: swapping characters that share a key
 * on the Latin and Russian keyboards, and writing one alphabet with the letters of the other.
 * Tables compare whole texts, and a pass over all 256 byte values checks that the layout swap is
 * one to one. The swap keeps the length of a text, while transliteration can lengthen it, up to
 * four letters for one.
 */
#include "core/textops/Layout.h"
#include "core/codec/Cp1251.h"

#include <gtest/gtest.h>

#include <string>
#include "support/Cp1251Text.h"

using namespace bq;

namespace {
using bqtest::U;
using bqtest::W;

struct Case {
    const char* in;
    const char* out;
};

TEST(Layout, EngToRusAndBack) {
    // Only keys that carry a Russian letter are swapped, so "/", "?" and "@" stay, and so does
    // text that is already Russian.
    const Case toRu[] = {
        {"ghbdtn", "привет"},
        {"Ghbdtn,", "Приветб"},
        {"qwertyuiop[]asdfghjkl;'zxcvbnm,.`", "йцукенгшщзхъфывапролджэячсмитьбюё"},
        {"QWERTYUIOP{}ASDFGHJKL:\"ZXCVBNM<>~", "ЙЦУКЕНГШЩЗХЪФЫВАПРОЛДЖЭЯЧСМИТЬБЮЁ"},
        {"Уже русский? 1/2 @#$%^&*()-_=+\\|", "Уже русский? 1/2 @#$%^&*()-_=+\\|"},
        {"", ""},
    };
    for (const auto& c : toRu)
        EXPECT_EQ(U(SwapLayoutToRussian(W(c.in))), c.out) << c.in;

    const Case toEn[] = {
        {"Привет, мир!", "Ghbdtn, vbh!"},
        {"йцукенгшщзхъфывапролджэячсмитьбюё", "qwertyuiop[]asdfghjkl;'zxcvbnm,.`"},
        {"ЙЦУКЕНГШЩЗХЪФЫВАПРОЛДЖЭЯЧСМИТЬБЮЁ", "QWERTYUIOP{}ASDFGHJKL:\"ZXCVBNM<>~"},
        {"Latin stays; іїў too", "Latin stays; іїў too"},
        {"", ""},
    };
    for (const auto& c : toEn)
        EXPECT_EQ(U(SwapLayoutToLatin(W(c.in))), c.out) << c.in;

    // The kept comma is read as the key of б on the way back.
    EXPECT_EQ(U(SwapLayoutToRussian(SwapLayoutToLatin(W("Привет, мир!")))), "Приветб мир!");
}

TEST(Layout, OneToOneOverAllBytes) {
    std::string all;
    // The counter is an int because an unsigned char would wrap from 255 to 0 and the loop would
    // not end.
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    const std::string ru = SwapLayoutToRussian(all);
    const std::string en = SwapLayoutToLatin(all);
    ASSERT_EQ(ru.size(), 256u);
    ASSERT_EQ(en.size(), 256u);
    int pairs = 0;
    for (int b = 0; b < 256; ++b) {
        const auto r = static_cast<unsigned char>(ru[b]);
        // For example, q (71) becomes й (E9), and entry E9 of the other result must then be 71
        // again.
        if (r != b) {
            ++pairs;
            EXPECT_TRUE(b < 0x80) << "only Latin-side bytes move under to-Russian: " << b;
            EXPECT_EQ(static_cast<unsigned char>(en[r]), b) << "to-Latin undoes to-Russian for " << b;
        }
        const auto e = static_cast<unsigned char>(en[b]);
        if (e != b) {
            // A8 is Ё, the lowest Russian letter in Windows-1251; ё is B8 and the rest fill C0 to
            // FF.
            EXPECT_TRUE(b >= 0xA8) << "only Russian letters move under to-Latin: " << b;
        }
    }
    // 33 letters in two cases. As each swap was undone above, no two keys can share a letter.
    EXPECT_EQ(pairs, 66) << "every Russian letter has exactly one key";
}

TEST(Translit, ToLatin) {
    // A capital that needs several Latin letters raises only the first, even among capitals: ЁЖ
    // gives YoZh. Both ъ and ь become an apostrophe, and й and ы both become y, so the source
    // cannot be recovered from the result.
    const Case cases[] = {
        {"Щука и ёж", "Shchuka i yozh"},
        {"ЪЬ", "''"},
        {"Ёлка ЁЖ", "Yolka YoZh"},
        {"абвгдеёжзийклмнопрстуфхцчшщъыьэюя", "abvgdeyozhziyklmnoprstufkhtschshshch'y'eyuya"},
        {"АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ", "ABVGDEYoZhZIYKLMNOPRSTUFKhTsChShShch'Y'EYuYa"},
        {"іїў 12 ?/\r\n", "іїў 12 ?/\r\n"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(U(TranslitToLatin(W(c.in))), c.out) << c.in;
}

TEST(Translit, ToCyrillic) {
    // Letters are read one at a time, so "zh" gives зх and not ж. Three letters expand to two: j
    // to дж, q to ку and x to кс.
    const Case cases[] = {
        {"Jazz", "Джазз"},
        {"Quick", "Кууикк"},
        {"zh", "зх"},
        {"shch", "схкх"},
        {"abcdefghijklmnopqrstuvwxyz", "абкдефджхиджклмнопкурстуввксйз"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "АБКДЕФДжХИДжКЛМНОПКуРСТУВВКсЙЗ"},
        {"Уже 12 ?/@[`{", "Уже 12 ?/@[`{"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(U(TranslitToCyrillic(W(c.in))), c.out) << c.in;
}

TEST(Translit, DigitsAndSpacesPassAllFour) {
    const std::string s = "0 12 3456789 \t";
    EXPECT_EQ(SwapLayoutToRussian(s), s);
    EXPECT_EQ(SwapLayoutToLatin(s), s);
    EXPECT_EQ(TranslitToLatin(s), s);
    EXPECT_EQ(TranslitToCyrillic(s), s);
}

} // namespace

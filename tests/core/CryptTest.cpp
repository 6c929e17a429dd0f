#include "core/textops/Crypt.h"

#include <gtest/gtest.h>

#include <string>

using namespace bq;

namespace {

TEST(Crypt, EncryptIsRepeatingKeyXorInLowerHex) {
    EXPECT_EQ(EncryptText("", "A\r\n"), "410d0a");
    EXPECT_EQ(EncryptText("", ""), "");
    EXPECT_EQ(EncryptText("k", ""), "");
    // 'A' ^ 'a' = 0x20, 'B' ^ 'b' = 0x20, 'C' ^ 'a' = 0x22 (the key repeats).
    EXPECT_EQ(EncryptText("ab", "ABC"), "202022");
    EXPECT_EQ(EncryptText("", std::string("\x00\xFF\x0A", 3)), "00ff0a");
    EXPECT_EQ(EncryptText(std::string("\xFF", 1), std::string("\x00\xFF", 2)), "ff00");
}

TEST(Crypt, DecryptRestoresTextWithItsLineBreaks) {
    std::string text;
    for (int b = 0; b < 256; ++b)
        text += static_cast<char>(b);
    text += "\r\nline\r\n";
    for (std::string key : {std::string(), std::string("k"), std::string("\xC0\x00\xFFkey", 6)}) {
        const std::string cipher = EncryptText(key, text);
        ASSERT_EQ(cipher.size(), text.size() * 2);
        EXPECT_EQ(DecryptText(key, cipher), text);
        EXPECT_EQ(DecryptText(key, cipher + "\r\n"), text) << "the editor's final line break is dropped";
    }
    const std::string wrong = DecryptText("x", EncryptText("k", "secret"));
    EXPECT_EQ(wrong.size(), 6u);
    EXPECT_NE(wrong, "secret");
}

TEST(Crypt, DecryptOddAndInvalidInput) {
    const std::pair<std::string, std::string> cases[] = {
        {"410d0", "A\r"}, // the last single digit is ignored
        {"zz", " "},      // not hexadecimal -> 32
        {"4G", " "},      // one bad digit spoils the pair
        {"4A4a", "JJ"},   // either case of digit
        {"", ""},         {"\r\n", ""},
        {"41\n", "A"}, // a lone LF is not the editor's break, just an ignored odd digit
        {"4", ""},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(DecryptText("", in), out) << in;
    EXPECT_EQ(DecryptText("a", "zz"), std::string(1, ' ' ^ 'a')) << "the invalid pair is 32 XOR the key byte";
}

} // namespace

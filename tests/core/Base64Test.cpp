#include "core/textops/Base64.h"

#include <gtest/gtest.h>

#include <string>

using namespace bq;

namespace {

TEST(Base64, EncodesRfc4648VectorsOnOneLine) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {"abc\r\n", "YWJjDQo="},
        {std::string("\x00\xFF\xFE", 3), "AP/+"},
    };
    for (const auto& [in, out] : cases) {
        EXPECT_EQ(EncodeBase64(in), out);
        EXPECT_EQ(DecodeBase64(out), in) << out;
    }
    const std::string big(1000, 'x');
    EXPECT_EQ(EncodeBase64(big).find_first_of("\r\n"), std::string::npos) << "no line breaks at any length";
}

TEST(Base64, LenientDecoding) {
    const std::pair<std::string, std::string> cases[] = {
        {"YWJjDQo=\r\n", "abc\r\n"},    // the editor's line break after the code
        {"YW Jj\tDQ\r\no=", "abc\r\n"}, // blanks, tabs, line breaks skipped
        {"QQ==QUJD", "A"},              // stops at the padded group
        {"YW Jj\r\nZA", "abc"},         // incomplete final group dropped
        {"Y", ""},
        {"!!!", ""},
        {"QUJ=QUJD", "AB"}, // "=" as the fourth symbol
        {"QUJDRA", "ABC"},
        {"QU=D", "A"},                            // "=" as the third symbol stops after one byte
        {"=AAA", std::string("\xFC\x00\x00", 3)}, // -1 shifted left, still emitted
        {"A=AA", std::string("\xFF\xF0\x00", 3)}, // -1 shifted right keeps all bits set
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(DecodeBase64(in), out) << in;
}

TEST(Base64, RoundTripsEveryByte) {
    std::string all;
    for (int n = 0; n < 3; ++n)
        for (int b = 0; b < 256; ++b)
            all += static_cast<char>(b);
    for (std::size_t len : {all.size(), all.size() - 1, all.size() - 2})
        EXPECT_EQ(DecodeBase64(EncodeBase64(all.substr(0, len))), all.substr(0, len));
}

} // namespace

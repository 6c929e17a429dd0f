/*
 * Drives the text commands (case, layout, translit, base64, encrypt and decrypt) through the built
 * tool and compares exact bytes. Texts are Windows-1251 unless --utf8 is given, so most Cyrillic
 * is written as hex escapes. Good runs must leave standard error empty in the table test; bad ones
 * must exit with 2, print nothing and complain in one line.
 */
#include "ToolRunner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Case {
    std::vector<std::string> args;
    std::string in;
    std::string out;
};

TEST(TextopsTool, CharacterCommandsOnWindows1251Bytes) {
    // Byte B3 becomes B2 under upper but stays B3 under invert, which is where the two rules part.
    // A digit starts a word, so "2ND" gives "2nd". Decoding stops at the first padded group:
    // "QQ==" is "A", and the "QUJD" after it is ignored.
    const Case cases[] = {
        // "ёж іw" upper by the system rule, inverted by the own rule.
        {{"case", "upper"}, "\xB8\xE6 \xB3w", "\xA8\xC6 \xB2W"},
        {{"case", "lower"}, "\xA8\xC6 \xB2W", "\xB8\xE6 \xB3w"},
        {{"case", "invert"}, "\xB8\xE6 \xB3w", "\xA8\xC6 \xB3W"},
        {{"case", "title"}, "hELLO wORLD\n2ND", "Hello World\n2nd"},
        {{"layout", "to-ru"}, "ghbdtn", "\xEF\xF0\xE8\xE2\xE5\xF2"},
        {{"layout", "to-en"}, "\xEF\xF0\xE8\xE2\xE5\xF2, 1", "ghbdtn, 1"},
        {{"translit", "to-lat"}, "\xD9\xF3\xEA\xE0", "Shchuka"},
        {{"translit", "to-cyr"}, "Jazz", "\xC4\xE6\xE0\xE7\xE7"},
        {{"base64", "encode"}, "abc\r\n", "YWJjDQo="},
        {{"base64", "decode"}, "YWJjDQo=\n", "abc\r\n"},
        {{"base64", "decode"}, "QQ==QUJD", "A"},
        {{"case", "upper"}, "", ""},
    };
    for (const auto& c : cases) {
        ToolResult r = RunTool(c.args, c.in);
        EXPECT_EQ(r.status, 0) << c.args[0] << " " << c.args[1] << ": " << r.err;
        EXPECT_EQ(r.out, c.out) << c.args[0] << " " << c.args[1];
        EXPECT_EQ(r.err, "");
    }
}

TEST(TextopsTool, ReadsFileAndUtf8) {
    // The bytes are "мама мыла" in Windows-1251, so title case has to know the Cyrillic letters.
    const std::string file = TempFile("words.txt", "\xEC\xE0\xEC\xE0 \xEC\xFB\xEB\xE0");
    ToolResult r = RunTool({"case", "title", file});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "\xCC\xE0\xEC\xE0 \xCC\xFB\xEB\xE0");

    r = RunTool({"--utf8", "layout", "to-en"}, "Привет, мир!");
    EXPECT_EQ(r.out, "Ghbdtn, vbh!");
    r = RunTool({"--utf8", "translit", "to-lat"}, "Щука и ёж");
    EXPECT_EQ(r.out, "Shchuka i yozh");
}

TEST(TextopsTool, EncryptAndDecryptWithKeyFile) {
    // The key holds bytes above 7F, so it has to be taken as raw bytes and not as text.
    const std::string secret = "k3y-\xC0\xFF";
    // The editor-style final newline of the key file is not part of the key.
    const std::string keyFile = TempFile("key", secret + "\n");
    // Encrypting with one key file and decrypting with the other works only if both line endings
    // are stripped; a CR left in the key would shift the bytes after it.
    const std::string keyFileCrLf = TempFile("key-crlf", secret + "\r\n");
    const std::string text = "line one\r\n\xD2\xE5\xEA\xF1\xF2\r\n";

    ToolResult enc = RunTool({"encrypt", "--key-file", keyFile}, text);
    ASSERT_EQ(enc.status, 0) << enc.err;
    // Each byte becomes two hex digits, with no line break added at the end.
    EXPECT_EQ(enc.out.size(), text.size() * 2);
    EXPECT_EQ(enc.out.find_first_not_of("0123456789abcdef"), std::string::npos);

    const std::string cipherFile = TempFile("cipher.txt", enc.out);
    ToolResult dec = RunTool({"decrypt", "--key-file", keyFileCrLf, cipherFile});
    ASSERT_EQ(dec.status, 0) << dec.err;
    EXPECT_EQ(dec.out, text);

    // Key applied byte by byte: "A" XOR "k" = 0x2a.
    EXPECT_EQ(RunTool({"encrypt", "--key-file", keyFile}, "A").out, "2a");
    // An empty key changes no byte, so only the hex form is left: "A", CR, LF give 41, 0d, 0a. On
    // the way back the odd last digit of "410d0" makes no whole byte and is dropped.
    const std::string emptyKey = TempFile("empty-key", "");
    EXPECT_EQ(RunTool({"encrypt", "--key-file", emptyKey}, "A\r\n").out, "410d0a");
    EXPECT_EQ(RunTool({"decrypt", "--key-file", emptyKey}, "410d0").out, "A\r");
}

TEST(TextopsTool, BadInputIsOneLineAndNeverShowsTheKey) {
    const std::string keyFile = TempFile("hidden-key", "TopSecretKey\n");
    // The last two commands have a readable key file, so they fail only over the other arguments.
    // "-" is refused as a key file although standard input has data.
    const std::vector<std::vector<std::string>> bad = {
        {"case"},
        {"case", "shout"},
        {"layout", "to-de"},
        {"translit", "up"},
        {"base64", "pack"},
        {"case", "upper", "a", "b"},
        {"case", "upper", "/nonexistent/dir/file"},
        {"encrypt"},
        {"encrypt", "--key-file"},
        {"decrypt", "--key-file", "/nonexistent/key"},
        {"encrypt", "--key-file", "-"},
        {"encrypt", "--key-file", keyFile, "/nonexistent/text", "extra"},
        {"encrypt", "--key-file", keyFile, "/nonexistent/text"},
    };
    for (const auto& args : bad) {
        ToolResult r = RunTool(args, "input");
        std::string joined;
        for (const auto& a : args)
            joined += a + " ";
        EXPECT_EQ(r.status, 2) << joined;
        EXPECT_EQ(r.out, "") << joined;
        // This must stop the test: for an empty string size() - 1 wraps round to npos, and the
        // one-line check below would pass.
        ASSERT_FALSE(r.err.empty()) << joined;
        // The first line break has to be the last character, so a missing break fails as well as a
        // second one.
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
        EXPECT_EQ(r.err.find("TopSecretKey"), std::string::npos) << r.err;
    }
    ToolResult help = RunTool({"--help"});
    for (const char* syn : {"case upper|lower|invert|title [FILE]", "layout to-ru|to-en [FILE]",
                            "translit to-lat|to-cyr [FILE]", "base64 encode|decode [FILE]",
                            "encrypt --key-file F [FILE]", "decrypt --key-file F [FILE]"})
        EXPECT_NE(help.out.find(syn), std::string::npos) << syn;
}

} // namespace

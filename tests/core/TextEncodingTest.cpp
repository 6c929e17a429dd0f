// Document encodings: which one a file opens in, byte-for-byte round trips in
// each, and the report of characters Windows-1251 cannot hold.
#include "core/codec/TextEncoding.h"
#include "core/codepages/Utf8Check.h"
#include "core/formats/EncodedDocument.h"

#include <gtest/gtest.h>

using namespace bq;
using namespace std::string_literals;

namespace {

const std::string kUtf8Mark = "\xEF\xBB\xBF";

// "Привет" in UTF-8, and "Привет, é" in UTF-16LE.
const std::string kPrivetUtf8 = "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82";

// Writes the mark FF FE and then each unit low byte first, so "ab" gives FF FE 61 00 62 00. Units
// are copied unchecked; a character beyond U+FFFF arrives as two surrogate units already.
std::string Utf16Le(std::u16string_view s) {
    std::string out = "\xFF\xFE";
    for (char16_t c : s) {
        out += static_cast<char>(c & 0xFF);
        out += static_cast<char>(c >> 8);
    }
    return out;
}
// The same with the mark FE FF and the high byte first: я, U+044F, gives 04 4F.
std::string Utf16Be(std::u16string_view s) {
    std::string out = "\xFE\xFF";
    for (char16_t c : s) {
        out += static_cast<char>(c >> 8);
        out += static_cast<char>(c & 0xFF);
    }
    return out;
}

} // namespace

TEST(TextEncoding, OpensAsUnicodeWhenTheBytesSaySo) {
    // Valid UTF-8 is reported as Utf8 only if it has a non-ASCII byte; pure ASCII and the empty
    // file count as Windows-1251. A mark does not decide alone: when the bytes after it are
    // broken, the result is Windows-1251 too.
    struct Case {
        const char* what;
        std::string bytes;
        TextEncoding detected;
    } cases[] = {
        {"ASCII reads the same either way", "plain\r\n", TextEncoding::Cp1251},
        {"empty", "", TextEncoding::Cp1251},
        {"valid UTF-8 with Cyrillic", kPrivetUtf8 + "\n", TextEncoding::Utf8},
        {"Windows-1251 Cyrillic is not valid UTF-8", "\xCF\xF0\xE8\xE2\xE5\xF2\r\n", TextEncoding::Cp1251},
        {"UTF-8 broken at the very end", kPrivetUtf8 + "\xD0", TextEncoding::Cp1251},
        {"overlong form", "a\xC0\x8A", TextEncoding::Cp1251},
        {"surrogate in UTF-8", "\xED\xA0\x80", TextEncoding::Cp1251},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", TextEncoding::Cp1251},
        {"four-byte character", "\xF0\x9F\x98\x80", TextEncoding::Utf8},
        {"UTF-8 mark, ASCII after it", kUtf8Mark + "abc", TextEncoding::Utf8Bom},
        {"UTF-8 mark, broken text after it", kUtf8Mark + "\xCF\xF0", TextEncoding::Cp1251},
        {"UTF-16LE mark", Utf16Le(u"ab"), TextEncoding::Utf16LeBom},
        {"UTF-16BE mark", Utf16Be(u"ab"), TextEncoding::Utf16BeBom},
        {"UTF-16 mark, odd length", Utf16Le(u"ab") + "x", TextEncoding::Cp1251},
        {"UTF-16 mark, lone surrogate", Utf16Le(u"a") + "\x00\xD8"s, TextEncoding::Cp1251},
        // Long enough for the eight-at-a-time ASCII skip to meet the non-ASCII byte in a block.
        {"non-ASCII after a long ASCII run", std::string(37, 'x') + kPrivetUtf8, TextEncoding::Utf8},
        {"broken after a long ASCII run", std::string(37, 'x') + "\xFF", TextEncoding::Cp1251},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(EncodingOnOpen(c.bytes), c.detected);
        // A file read in pieces comes to the same verdict wherever the pieces are cut.
        if (c.detected == TextEncoding::Cp1251 || c.detected == TextEncoding::Utf8) {
            // The cuts include 0 and the full size, where one of the two pieces is empty, and
            // those inside a character, such as between D0 and 9F. Files opened by their mark are
            // left out because the comparison below knows only Utf8 or not: a UTF-8 mark with
            // ASCII after it is valid and non-ASCII, yet is reported as Utf8Bom.
            for (std::size_t cut = 0; cut <= c.bytes.size(); ++cut) {
                Utf8Validator v;
                v.Feed(std::string_view(c.bytes).substr(0, cut));
                v.Feed(std::string_view(c.bytes).substr(cut));
                EXPECT_EQ(v.Valid() && v.SawNonAscii(), c.detected == TextEncoding::Utf8) << cut;
            }
        }
    }
}

TEST(TextEncoding, EveryEncodingRoundTripsByteForByte) {
    // The editor's text lacks the mark and the break after the last line, so "a CR b CR" on disk
    // is "a CR b" in the editor. Both have to come back when the text is written.
    struct Case {
        const char* what;
        std::string disk;
        TextEncoding e;
        std::string editorUtf8;
    } cases[] = {
        {"UTF-8, LF", kPrivetUtf8 + "\né\n", TextEncoding::Utf8, kPrivetUtf8 + "\né"},
        {"UTF-8, CR LF", "a\r\n\xE2\x89\xA0\r\n", TextEncoding::Utf8, "a\r\n\xE2\x89\xA0"},
        {"UTF-8 with a mark", kUtf8Mark + kPrivetUtf8 + "\r\n", TextEncoding::Utf8Bom, kPrivetUtf8},
        {"UTF-8 mark alone: no lines", kUtf8Mark, TextEncoding::Utf8Bom, ""},
        {"UTF-16LE", Utf16Le(u"\u041F\u0440\u0438, \u00E9\r\n\U0001F600\r\n"), TextEncoding::Utf16LeBom,
         "\xD0\x9F\xD1\x80\xD0\xB8, \xC3\xA9\r\n\xF0\x9F\x98\x80"},
        {"UTF-16BE, CR", Utf16Be(u"a\rb\r"), TextEncoding::Utf16BeBom, "a\rb"},
        {"Windows-1251", "\xCF\xF0\xE8\n", TextEncoding::Cp1251, kPrivetUtf8.substr(0, 6)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto t = DocumentToEditor(c.disk, c.e);
        ASSERT_TRUE(t.has_value());
        EXPECT_EQ(t->utf8, c.editorUtf8);
        UnfitChars unfit;
        // The style and noLines found on reading are handed back here. The text alone is not
        // enough: a file with only a mark and a file with one empty line both give an empty
        // string, and noLines tells them apart.
        EXPECT_EQ(EditorToDocument(t->utf8, t->style, t->noLines, c.e, unfit), c.disk);
        EXPECT_FALSE(unfit.Any());
    }
}

TEST(TextEncoding, ReadingRefusesBytesThatAreNotTextInTheEncoding) {
    // The s suffix keeps the NUL bytes of the UTF-16 literals, which would otherwise end them. In
    // the high surrogate case the last unit is D83D with no low surrogate after it.
    struct Case {
        const char* what;
        std::string bytes;
        TextEncoding e;
    } cases[] = {
        {"Windows-1251 bytes as UTF-8", "\xCF\xF0\xE8", TextEncoding::Utf8},
        {"UTF-16 without its mark", "a\0b\0"s, TextEncoding::Utf16LeBom},
        {"UTF-16LE bytes under the big-endian mark", Utf16Le(u"a"), TextEncoding::Utf16BeBom},
        {"UTF-16, high surrogate last", Utf16Le(u"a") + "\x3D\xD8"s, TextEncoding::Utf16LeBom},
        {"UTF-8 mark missing", "abc", TextEncoding::Utf8Bom},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(DocumentToEditor(c.bytes, c.e).has_value());
    }
}

TEST(TextEncoding, AnEditedTextIsWrittenInTheDocumentsEncoding) {
    // One collector serves all three calls, so the check at the end covers them together.
    UnfitChars unfit;
    // Lines in the editor's breaks, every one followed by the document's break.
    EXPECT_EQ(EditorToDocument("\xD1\x8F\nb", LineBreak::LF, false, TextEncoding::Utf8Bom, unfit),
              kUtf8Mark + "\xD1\x8F\nb\n");
    // я is 04 4F, and the CR LF added after the last line is also written as two-byte units, 00 0D
    // 00 0A.
    EXPECT_EQ(EditorToDocument("\xD1\x8F", LineBreak::CRLF, false, TextEncoding::Utf16BeBom, unfit),
              "\xFE\xFF\x04\x4F\x00\r\x00\n"s);
    // With noLines set not even a break is written; the CRLF style has no effect.
    EXPECT_EQ(EditorToDocument("", LineBreak::CRLF, true, TextEncoding::Utf8, unfit), "");
    EXPECT_FALSE(unfit.Any());
}

TEST(TextEncoding, ReportsEveryCharacterWindows1251CannotHold) {
    // é twice, ≠ once, an emoji; Russian, ё and the euro sign fit.
    const std::string text = "\xC3\xA9t\xC3\xA9 \xE2\x89\xA0 \xD1\x91\xE2\x82\xAC \xF0\x9F\x98\x80";
    UnfitChars unfit;
    std::string out;
    AppendUtf8ToCp1251(out, text, unfit);
    // Each character without a byte becomes one '?', however many UTF-8 bytes it had. ё and the
    // euro sign become B8 and 88.
    EXPECT_EQ(out, "?t? ? \xB8\x88 ?");
    EXPECT_EQ(unfit.count, 4u);
    // Repeats add to count but not to distinct, which keeps the order of first appearance: é is
    // counted twice and listed once.
    EXPECT_EQ(unfit.distinct, (std::vector<char32_t>{0xE9, 0x2260, 0x1F600}));
    // The search without conversion has to agree with the conversion on both the count and the
    // list.
    const UnfitChars found = FindUnfit(text);
    EXPECT_EQ(found.count, unfit.count);
    EXPECT_EQ(found.distinct, unfit.distinct);

    // A Windows-1251 document's file: the same characters, reported, as '?'.
    UnfitChars saved;
    EXPECT_EQ(EditorToDocument("a\xC3\xA9\nb", LineBreak::LF, false, TextEncoding::Cp1251, saved), "a?\nb\n");
    EXPECT_EQ(saved.count, 1u);

    EXPECT_FALSE(FindUnfit(std::string(100, 'a') + "\xD0\x81\xD1\x91 \xE2\x84\x96").Any()); // Ё ё №
}

TEST(TextEncoding, TheReportNamesABoundedNumberOfCharacters) {
    // Thousands of distinct characters would make the report as slow as it is useless.
    std::string text;
    // All 500 characters lie between U+0800 and U+FFFF, so three bytes are enough for each: U+4E00
    // gives E4 B8 80.
    for (char32_t cp = 0x4E00; cp < 0x4E00 + 500; ++cp) {
        text += static_cast<char>(0xE0 | (cp >> 12));
        text += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (cp & 0x3F));
    }
    const UnfitChars unfit = FindUnfit(text);
    // The count runs on to 500 after the list of distinct characters has stopped at its limit.
    EXPECT_EQ(unfit.count, 500u);
    EXPECT_EQ(unfit.distinct.size(), kMostDistinctUnfit);
}

// The block loops of UTF-8 <-> 8-bit page conversion against a plain
// character-by-character reference written here: every kind of trouble placed
// at every position around the 32- and 64-byte block edges, texts fed in
// pieces that cut characters, and a seeded random sweep.
#include "core/codec/Cp1251.h"
#include "core/codec/Utf8Blocks.h"
#include "core/codepages/FileRecode.h"
#include "core/codepages/PageChars.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <random>
#include <string>
#include <vector>

using bq::BlockSimd;
using bq::CodePage;
using bq::DetectedPage;

namespace {

// The random test draws from this list, and the widening test goes through it in full.
const CodePage kPages[] = {CodePage::Win1251, CodePage::Dos866, CodePage::Koi8R, CodePage::Iso, CodePage::Mac};

// Does not check its argument: a surrogate such as U+D800 is encoded as ED A0 80, which the random
// tests use as malformed input. For an ordinary letter, Ё U+0401 gives D0 for the upper bits and
// 81 for the lower six.
std::string Encode(char32_t c) {
    std::string s;
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (c >> 18));
        s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
    return s;
}

std::string RefToUtf8(std::string_view bytes, CodePage page) {
    std::string out;
    for (unsigned char b : bytes)
        out += Encode(bq::PageChars(page)[b]);
    return out;
}

// The shortest form of one character, or -1 (then one byte is skipped).
long RefDecode(std::string_view s, std::size_t& i) {
    const auto c = static_cast<unsigned char>(s[i]);
    // Leads below C2 are refused because 80 to BF are trail bytes and C0 and C1 could only start
    // overlong forms. From F5 on the value would lie beyond U+10FFFF.
    const std::size_t len = c < 0x80 ? 1 : c < 0xC2 ? 0 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : c < 0xF5 ? 4 : 0;
    // A character cut off by the end of the text is malformed. On every -1 the index stays where
    // it was, so the caller has to step over the byte itself.
    if (len == 0 || i + len > s.size()) return -1;
    // The mask keeps the value bits of the lead: 1F for two bytes, 0F for three and 07 for four.
    long cp = len == 1 ? c : c & (0x7F >> len);
    for (std::size_t k = 1; k < len; ++k) {
        const auto t = static_cast<unsigned char>(s[i + k]);
        if ((t & 0xC0) != 0x80) return -1;
        cp = cp << 6 | (t & 0x3F);
    }
    // Rejects overlong forms and surrogates. E0 90 90 decodes to 0x410, below 0x800, and ED A0 80
    // to 0xD800.
    if (len == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) return -1;
    if (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) return -1;
    i += len;
    return cp;
}

// What one conversion gives: the bytes written, how many characters had no byte in the page, how
// many bytes were malformed, and the first character that did not fit. firstUnfit stays 0 when
// there is none.
struct Narrowed {
    std::string out;
    std::size_t unfit = 0, malformed = 0;
    char32_t firstUnfit = 0;
};

// The lowest byte of the page with the character.
int RefByte(char32_t c, CodePage page) {
    // Going upward settles which byte is expected if a page has the same character twice.
    for (int b = 0; b < 256; ++b)
        if (bq::PageChars(page)[b] == c) return b;
    return -1;
}

Narrowed RefFromUtf8(std::string_view s, CodePage page) {
    Narrowed r;
    // A mark is dropped only at the very start. Further on, the same three bytes are decoded as
    // U+FEFF and looked up like any other character.
    std::size_t i = s.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
    while (i < s.size()) {
        const long c = RefDecode(s, i);
        if (c < 0) {
            // Malformed input is counted by the byte and leaves nothing in the output. E2 84
            // before a letter counts as two, the lead and then its stray trail; in D0 D1 8F only
            // the first D0 counts and я is still read.
            ++r.malformed;
            ++i;
            continue;
        }
        const int b = RefByte(static_cast<char32_t>(c), page);
        if (b >= 0) r.out += static_cast<char>(b);
        else if (r.unfit++ == 0) r.firstUnfit = static_cast<char32_t>(c);
    }
    return r;
}

// The cast relies on both enumerations giving a page the same value.
DetectedPage D(CodePage p) { return static_cast<DetectedPage>(p); }

// Feeds one converter step bytes at a time, so a character cut between pieces has to be carried
// over inside it. The step must not be 0, or the loop would not advance. Finish comes before the
// counts are read, so that a character left incomplete at the end is included in them.
Narrowed FromUtf8InPieces(const std::string& s, CodePage page, std::size_t step) {
    bq::PageConverter c(DetectedPage::Utf8, D(page));
    Narrowed r;
    for (std::size_t i = 0; i < s.size(); i += step)
        c.Convert(std::string_view(s).substr(i, step), r.out);
    c.Finish(r.out);
    r.unfit = c.Unfit();
    r.malformed = c.Malformed();
    // FirstUnfit is read only when something was unfit; the 0 otherwise matches the reference's
    // default.
    r.firstUnfit = r.unfit ? c.FirstUnfit() : 0;
    return r;
}

// The opposite direction, again with a single converter for all pieces, so that the result must
// not depend on where the text is cut.
std::string ToUtf8InPieces(const std::string& s, CodePage page, std::size_t step) {
    bq::PageConverter c(D(page), DetectedPage::Utf8);
    std::string out;
    for (std::size_t i = 0; i < s.size(); i += step)
        c.Convert(std::string_view(s).substr(i, step), out);
    c.Finish(out);
    return out;
}

// Uses EXPECT so that one failing case shows every field that differs, not just the first.
void ExpectSame(const Narrowed& got, const Narrowed& want) {
    EXPECT_EQ(got.out, want.out);
    EXPECT_EQ(got.unfit, want.unfit);
    EXPECT_EQ(got.malformed, want.malformed);
    EXPECT_EQ(got.firstUnfit, want.firstUnfit);
}

// Russian in UTF-8: letters, Ё and ё, spaces and punctuation, 150 bytes or so.
const std::string kRussian = "Утро выдалось холодным и ясным. Ёлку поставили рано, ещё в 1987 году.\r\n";

// Everything the block loops must leave to the character loop, and what they must take.
const struct {
    // Names the fragment in the failure trace, since many of the byte strings cannot be printed as
    // text.
    const char* what;
    std::string utf8;
} kFragments[] = {
    {"А", "\xD0\x90"},
    {"я", "\xD1\x8F"},
    {"Ё", "\xD0\x81"},
    {"U+0400 (no byte in most pages)", "\xD0\x80"},
    {"U+047F (past the pages' letters)", "\xD1\xBF"},
    {"ў", "\xD1\x9E"},
    {"Ґ, above U+047F", "\xD2\x90"},
    {"no-break space", "\xC2\xA0"},
    {"é", "\xC3\xA9"},
    {"euro sign", "\xE2\x82\xAC"},
    {"numero sign", "\xE2\x84\x96"},
    {"a lone lead", "\xD0"},
    {"a lead before a lead", "\xD0\xD1\x8F"},
    {"a stray trail", "\x80"},
    {"two stray trails", "\xBF\x80"},
    {"overlong LF", "\xC0\x8A"},
    {"overlong C1", "\xC1\xBF"},
    {"overlong CR in three", "\xE0\x80\x8D"},
    {"overlong А in three", "\xE0\x90\x90"},
    {"surrogate", "\xED\xA0\x80"},
    {"four bytes", "\xF0\x9F\x98\x80"},
    {"past U+10FFFF", "\xF4\x90\x80\x80"},
    {"three cut short", "\xE2\x84"},
    {"four cut short", "\xF0\x9F\x98"},
    {"byte-order mark inside", "\xEF\xBB\xBF"},
    {"NUL", std::string(1, '\0')},
    {"CR LF", "\r\n"},
    {"FF", "\xFF"},
};

std::vector<BlockSimd> SimdLevels() {
    // The plain level comes first and is tested on every processor; the others are added only if
    // the best level found reaches them.
    std::vector<BlockSimd> v{BlockSimd::None};
    if (bq::BestBlockSimd() >= BlockSimd::Avx2) v.push_back(BlockSimd::Avx2);
    if (bq::BestBlockSimd() >= BlockSimd::Avx512) v.push_back(BlockSimd::Avx512);
    return v;
}

// Builds the table for bytes 80 to FF, indexed by the byte less 80. In Windows-1251 the byte C0 is
// А, so entry 64 holds the lead D0 and the trail 90.
bq::WideningTable WideningOf(CodePage page) {
    bq::WideningTable t{};
    for (int k = 0; k < 128; ++k) {
        const std::string u = Encode(bq::PageChars(page)[0x80 + k]);
        // A character whose UTF-8 form is not two bytes leaves a zero pair, for example the numero
        // sign with its three. The loops cannot convert such a byte and are expected to stop
        // before it.
        if (u.size() == 2) {
            t.lead[k] = static_cast<unsigned char>(u[0]);
            t.trail[k] = static_cast<unsigned char>(u[1]);
        }
    }
    return t;
}

bq::NarrowingTable NarrowingOf(CodePage page) {
    bq::NarrowingTable t{};
    // Covers U+0400 to U+047F, indexed by the character less 0x400. А, U+0410, is entry 16 and
    // holds C0 in Windows-1251. A character the page lacks gets 0, since RefByte returns -1 for
    // it.
    for (int k = 0; k < 128; ++k)
        t.byteOf[k] = static_cast<unsigned char>(std::max(0, RefByte(0x400 + k, page)));
    return t;
}

} // namespace

// Each fragment at every offset of the first three blocks and at the text's end,
// converted whole and in pieces that cut it.
TEST(Utf8Blocks, TroubleAtEveryBlockEdgeConvertsAsCharacterByCharacter) {
    std::string base;
    while (base.size() < 300)
        base += kRussian;
    for (const CodePage page : {CodePage::Win1251, CodePage::Koi8R, CodePage::Dos866}) {
        for (const auto& f : kFragments) {
            // The offset counts bytes, not characters, so it often falls inside a two-byte letter.
            // The fragment then has a lone lead before it and a stray trail after it, which adds
            // malformed bytes that the reference must count as well.
            for (std::size_t at = 0; at <= 200; ++at) {
                std::string s = base.substr(0, at) + f.utf8 + base.substr(at);
                // At the last offset the fragment ends the text, so forms cut short meet the end
                // of input instead of another byte.
                if (at == 200) s = base + f.utf8; // at the very end
                SCOPED_TRACE(std::string(f.what) + " at " + std::to_string(at) + ", page " +
                             std::to_string(int(page)));
                const Narrowed want = RefFromUtf8(s, page);
                ExpectSame(FromUtf8InPieces(s, page, s.size()), want);
                // Pieces are tried at multiples of 16 and one byte to each side of a multiple of
                // 32. A step of 9 is shorter than a block, 64 matches one, and 65 and 127 move the
                // cut against the blocks with each piece.
                if (at % 16 == 0 || at % 32 == 31 || at % 32 == 1)
                    for (std::size_t step : {std::size_t(9), std::size_t(64), std::size_t(65), std::size_t(127)})
                        ExpectSame(FromUtf8InPieces(s, page, step), want);
                // The helper records failures without stopping, so without this return one fault
                // could be reported for thousands of combinations.
                if (HasFailure()) return;
            }
        }
    }
}

// Every byte of every page at every position around the first block edges, in
// the page's own Russian text; converted whole and in pieces.
TEST(Utf8Blocks, EveryPageByteAtEveryBlockEdgeWidensAsTheTableSays) {
    for (const CodePage page : kPages) {
        std::string base;
        // The reference conversion supplies the text in the page's own bytes, so the block loops
        // meet the letters as that page places them.
        while (base.size() < 200)
            base += RefFromUtf8(kRussian, page).out;
        for (int b = 0; b < 256; ++b) {
            for (std::size_t at = 0; at <= 140; ++at) {
                std::string s = base;
                // Inserting moves the rest of the text by one byte, so what follows also changes
                // its place within the blocks.
                s.insert(at, 1, static_cast<char>(b));
                SCOPED_TRACE("page " + std::to_string(int(page)) + ", byte " + std::to_string(b) + " at " +
                             std::to_string(at));
                const std::string want = RefToUtf8(s, page);
                ASSERT_EQ(bq::ConvertPage(s, D(page), DetectedPage::Utf8), want);
                // Pieces of 33 bytes cut one byte further along the 32-byte grid each time: at 33,
                // 66, 99 and so on.
                if (at % 32 == 0) {
                    ASSERT_EQ(ToUtf8InPieces(s, page, 33), want);
                }
            }
        }
    }
}

// The loops themselves at every level this processor has: what they take is
// converted exactly, they stop only at a character boundary, and on plain
// Russian text they take all but the last block.
TEST(Utf8Blocks, LoopsTakeRussianWholeAndStopAtTheFirstTrouble) {
    std::string russian;
    while (russian.size() < 1000)
        russian += kRussian;
    for (const BlockSimd simd : SimdLevels()) {
        for (const CodePage page : {CodePage::Win1251, CodePage::Koi8R}) {
            SCOPED_TRACE("level " + std::to_string(int(simd)) + ", page " + std::to_string(int(page)));
            const bq::WideningTable widening = WideningOf(page);
            const bq::NarrowingTable narrowing = NarrowingOf(page);
            const std::string bytes = RefFromUtf8(russian, page).out;
            for (const auto& f : kFragments) {
                for (std::size_t at : {std::size_t(0), std::size_t(31), std::size_t(63), std::size_t(64),
                                       std::size_t(500), russian.size()}) {
                    SCOPED_TRACE(std::string(f.what) + " at " + std::to_string(at));
                    const std::string s = russian.substr(0, at) + f.utf8 + russian.substr(at);
                    // The size of the input is enough, because every character taken has at least
                    // one byte of UTF-8 and gives exactly one byte of the page.
                    std::string out(s.size(), '\0');
                    const auto* in = reinterpret_cast<const unsigned char*>(s.data());
                    const bq::BlockProgress done = bq::NarrowBlocks(in, s.size(), out.data(), narrowing, simd);
                    ASSERT_LE(done.read, s.size());
                    const std::string taken = s.substr(0, done.read);
                    const Narrowed want = RefFromUtf8(taken, page);
                    // The loop has no way to report trouble, so whatever it took must be free of
                    // unfit and malformed input. It has to stop before the fragment if the page
                    // cannot hold it.
                    EXPECT_EQ(want.unfit + want.malformed, 0u);
                    EXPECT_EQ(out.substr(0, done.written), want.out);
                    // A boundary: the rest converts on its own to what the whole gives.
                    std::string after = " ";
                    // The space in front keeps the reference from dropping a byte-order mark with
                    // which the rest may begin, as it would at the start of a text. Its one byte
                    // is removed again by substr(1) in the comparison.
                    after += s.substr(done.read);
                    const Narrowed rest = RefFromUtf8(after, page);
                    EXPECT_EQ(want.out + rest.out.substr(1), RefFromUtf8(s, page).out);
                    if (simd != BlockSimd::None && at == russian.size()) {
                        // With the fragment at the end everything before it is plain Russian, so a
                        // vector level may leave no more than 70 bytes to the character loop. The
                        // plain level is exempt and may take nothing.
                        EXPECT_GE(done.read + 70, s.size());
                    }
                }
            }
            // Two bytes for each input byte are enough, since the loop converts only characters of
            // one or two UTF-8 bytes.
            std::string wide(bytes.size() * 2, '\0');
            const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
            const bq::BlockProgress done = bq::WidenBlocks(in, bytes.size(), wide.data(), widening, simd);
            EXPECT_EQ(wide.substr(0, done.written), RefToUtf8(bytes.substr(0, done.read), page));
            if (simd != BlockSimd::None) {
                // Without a lower bound a loop that took nothing would pass the comparison above,
                // as two empty strings are equal.
                EXPECT_GE(done.read + 64, bytes.size());
            }
            // A byte whose character takes three bytes (the numero sign or a box) stops them at its block.
            std::string stop = bytes;
            // B9 is the numero sign in Windows-1251 and 80 a box line in KOI8-R; both have a zero
            // pair in the widening table.
            stop[100] = page == CodePage::Win1251 ? '\xB9' : '\x80';
            const bq::BlockProgress stopped = bq::WidenBlocks(reinterpret_cast<const unsigned char*>(stop.data()),
                                                              stop.size(), wide.data(), widening, simd);
            // The byte at 100 must not be consumed, but the loop may stop well before it, at the
            // start of the block that holds it. The buffer still has text from the earlier run, so
            // only the part reported as written is compared.
            EXPECT_LE(stopped.read, 100u);
            EXPECT_EQ(wide.substr(0, stopped.written), RefToUtf8(stop.substr(0, stopped.read), page));
        }
    }
}

// Random texts of every kind of character and trouble, mostly Russian, through
// both directions in random pieces.
TEST(Utf8Blocks, SeededRandomTextsMatchTheReference) {
    std::mt19937 rng(20261216);
    const std::vector<std::string> tokens = {"\xD0\xB0", "\xD0\x9F", "\xD1\x8B", "\xD1\x91", " ", "a", ".",
                                             "\r\n", "\n"};
    for (int round = 0; round < 400; ++round) {
        std::string s;
        const std::size_t length = rng() % 700;
        while (s.size() < length) {
            // Of 100 picks, 85 are common tokens, 5 lie in U+0400 to U+047F, 3 in U+0080 to
            // U+07FF, 2 in U+0800 to U+F7FF with surrogates among them, 1 needs four bytes and 4
            // are a single arbitrary byte. Mostly plain text lets the block loops get going before
            // they are interrupted.
            const unsigned pick = rng() % 100;
            if (pick < 85) s += tokens[rng() % tokens.size()];
            else if (pick < 90) s += Encode(0x400 + rng() % 0x80);
            else if (pick < 93) s += Encode(0x80 + rng() % 0x780);
            else if (pick < 95) s += Encode(0x800 + rng() % 0xF000);
            else if (pick < 96) s += Encode(0x10000 + rng() % 0x100000);
            else s += static_cast<char>(rng() % 256);
        }
        const CodePage page = kPages[rng() % std::size(kPages)];
        SCOPED_TRACE("round " + std::to_string(round));
        // The 1 added keeps the step above 0, which the piecewise helpers need in order to
        // advance.
        const std::size_t step = 1 + rng() % 300;
        ExpectSame(FromUtf8InPieces(s, page, step), RefFromUtf8(s, page));
        // Up to 63 raw bytes of the UTF-8 text are added to the page's text. In this direction
        // each byte value stands for a character of the page, so they bring in values that Russian
        // text seldom has.
        const std::string bytes = RefFromUtf8(s, page).out + s.substr(0, rng() % 64);
        ASSERT_EQ(ToUtf8InPieces(bytes, page, step), RefToUtf8(bytes, page));
        if (HasFailure()) return;
    }
}

namespace {

// Windows-1251 a character at a time from the codec's own single-character
// functions: what the editor's whole-text conversions must match.
struct Cp1251Narrowed {
    std::string out;
    // Holds every unfit character in order with its repeats, not only the first, because the
    // conversion under test reports each one through a callback.
    std::vector<char32_t> unfit;
};

// With breaks empty, CR and LF are converted like other characters. Otherwise CR LF, a lone CR and
// a lone LF each become one copy of breaks, so LF CR gives two.
Cp1251Narrowed RefUtf8ToCp1251(std::string_view s, std::string_view breaks) {
    Cp1251Narrowed r;
    for (std::size_t i = 0; i < s.size();) {
        if (!breaks.empty() && (s[i] == '\r' || s[i] == '\n')) {
            // CR LF has to be stepped over as a pair, or it would give two breaks. The bound is
            // tested first because a CR may be the last byte.
            i += s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n' ? 2 : 1;
            r.out += breaks;
            continue;
        }
        // NextUtf8 moves i itself, which is why the loop header has no increment.
        const char32_t c = bq::NextUtf8(s, i);
        const int b = bq::UnicodeToCp1251(c);
        if (b < 0) r.unfit.push_back(c);
        // An unfit character leaves a '?' here, unlike in RefFromUtf8, which writes nothing for
        // it.
        r.out += b < 0 ? '?' : static_cast<char>(b);
    }
    return r;
}

void ExpectCp1251Same(const std::string& s, const std::string& prefix) {
    for (const std::string_view breaks : {std::string_view(), std::string_view("\r\n")}) {
        // The output starts with the prefix, so the comparison also shows whether text already
        // there is kept and the new bytes go after it.
        Cp1251Narrowed got{prefix, {}};
        bq::AppendUtf8ToCp1251With(got.out, s, '?', [&](char32_t c) { got.unfit.push_back(c); }, breaks);
        const Cp1251Narrowed want = RefUtf8ToCp1251(s, breaks);
        EXPECT_EQ(got.out, prefix + want.out);
        EXPECT_EQ(got.unfit, want.unfit);
    }
}

std::string RefCp1251ToUtf8(std::string_view bytes) {
    std::string out;
    for (unsigned char b : bytes)
        out += Encode(bq::Cp1251ToUnicode(b));
    return out;
}

} // namespace

// The editor's Windows-1251 conversions: the same fragments at every offset,
// appended after text already there, with and without rewritten line breaks.
TEST(Utf8Blocks, Cp1251TextConversionsMatchTheSingleCharacterFunctions) {
    std::string base;
    while (base.size() < 300)
        base += kRussian;
    for (const auto& f : kFragments) {
        for (std::size_t at = 0; at <= 200; ++at) {
            const std::string s = at == 200 ? base + f.utf8 : base.substr(0, at) + f.utf8 + base.substr(at);
            SCOPED_TRACE(std::string(f.what) + " at " + std::to_string(at));
            // Even offsets append after 12 bytes and odd ones to an empty string, so the output
            // starts at two different places.
            ExpectCp1251Same(s, at % 2 ? "" : "already here");
            if (HasFailure()) return;
        }
    }
    for (int b = 0; b < 256; ++b) {
        const std::string bytes = RefUtf8ToCp1251(base, {}).out;
        // These places are the two ends of the first 64-byte block and of the second.
        for (std::size_t at : {std::size_t(0), std::size_t(63), std::size_t(64), std::size_t(127)}) {
            std::string s = bytes;
            s.insert(at, 1, static_cast<char>(b));
            std::string got = "x", want = "x";
            bq::AppendCp1251ToUtf8(got, s);
            want += RefCp1251ToUtf8(s);
            ASSERT_EQ(got, want) << b << " at " << at;
            ASSERT_EQ(bq::Cp1251ToUtf8(s), RefCp1251ToUtf8(s)) << b << " at " << at;
        }
    }
    // A long text, so that the block loops run past the conversion's own 64 KiB steps.
    std::string longText;
    // Whenever the length so far divides by 3, a few other characters follow the Russian sentence.
    // The numero sign and the quotation marks fit Windows-1251, but the last one, U+0462, has no
    // byte there and must be reported, also far into the text.
    while (longText.size() < 200000)
        longText += kRussian + (longText.size() % 3 ? "" : "\xE2\x84\x96 \xC2\xAB\xC2\xBB \xD1\xA2");
    ExpectCp1251Same(longText, "");
    const std::string longBytes = RefUtf8ToCp1251(longText, {}).out;
    EXPECT_EQ(bq::Cp1251ToUtf8(longBytes), RefCp1251ToUtf8(longBytes));
}

TEST(Utf8Blocks, SeededRandomTextsMatchTheSingleCharacterFunctions) {
    std::mt19937 rng(1251);
    for (int round = 0; round < 300; ++round) {
        std::string s;
        const std::size_t length = rng() % 600;
        while (s.size() < length) {
            // Here 80 of 100 picks are, in equal parts, letters from А to я and printable ASCII.
            // Another 4 are CR LF or a lone CR, which matter because ExpectCp1251Same also runs
            // with rewritten breaks; the raw bytes can add a lone LF.
            const unsigned pick = rng() % 100;
            if (pick < 80) s += Encode(rng() % 2 ? 0x410 + rng() % 0x40 : 0x20 + rng() % 0x5F);
            else if (pick < 86) s += Encode(0x400 + rng() % 0x80);
            else if (pick < 90) s += rng() % 2 ? "\r\n" : "\r";
            else if (pick < 94) s += Encode(0x80 + rng() % 0xF000);
            else if (pick < 95) s += Encode(0x10000 + rng() % 0x100000);
            else s += static_cast<char>(rng() % 256);
        }
        SCOPED_TRACE("round " + std::to_string(round));
        ExpectCp1251Same(s, "");
        // The bytes come from the reference, not from the conversion under test, so a fault in one
        // direction does not spoil the input of the other.
        const std::string bytes = RefUtf8ToCp1251(s, {}).out;
        ASSERT_EQ(bq::Cp1251ToUtf8(bytes), RefCp1251ToUtf8(bytes));
        if (HasFailure()) return;
    }
}

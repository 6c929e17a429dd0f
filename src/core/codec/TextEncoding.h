#pragma once
// The encodings a document may have on disk, and the conversions that tell
// which characters a Windows-1251 text cannot hold instead of dropping them.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace bq {

// Windows-1251 is the default and the encoding every text function works in;
// the others are kept only so that such a file is written back as it came.
// UTF-16 is recognised by its byte-order mark only and always written with it.
enum class TextEncoding { Cp1251, Utf8, Utf8Bom, Utf16LeBom, Utf16BeBom };

// "Windows-1251", "UTF-8", "UTF-8 BOM", "UTF-16LE BOM", "UTF-16BE BOM".
std::string_view EncodingName(TextEncoding e);
// The byte-order mark written in front of the text (empty for the first two).
std::string_view ByteOrderMark(TextEncoding e);
// The encoding a byte-order mark at the start of `bytes` names; Cp1251 when none.
TextEncoding EncodingOfMark(std::string_view bytes);

// The code point of the well-formed UTF-8 sequence at s[i], moving i past it; -1
// when the sequence is malformed (i is then left alone).
long DecodeUtf8Strict(std::string_view s, std::size_t& i);

// How a file opens, whatever the detection option says: a byte-order mark
// decides (when the rest is text in that encoding), and a file that is valid
// UTF-8 holding any non-ASCII byte opens as UTF-8; everything else opens as
// Windows-1251. Such UTF-8 is practically never real Windows-1251 text (a
// Russian letter would have to be followed by a byte from 80-BF every time),
// so this decides nothing the 8-bit detectors could decide better.
TextEncoding EncodingOnOpen(std::string_view bytes);

// The file's text as UTF-8, its byte-order mark dropped. False when the bytes
// are not text in that encoding (broken UTF-8, an odd UTF-16 length, a lone
// surrogate, a missing mark), so that nothing is read into the editor that
// could not be written back. Windows-1251 always succeeds.
bool DecodeToUtf8(std::string_view bytes, TextEncoding e, std::string& utf8);

// UTF-8 text in a Unicode encoding, the byte-order mark in front. Not for Cp1251.
std::string EncodeFromUtf8(std::string_view utf8, TextEncoding e);

inline constexpr std::size_t kMostDistinctUnfit = 64;

// The characters of a text that Windows-1251 has no byte for.
struct UnfitChars {
    std::size_t count = 0;              // every occurrence
    std::vector<char32_t> distinct;     // each character once, in order of appearance, the first
                                        // kMostDistinctUnfit only (a report, not an inventory)
    bool Any() const { return count != 0; }
};

// UTF-8 -> Windows-1251 like AppendUtf8ToCp1251, every character without a byte
// (and every malformed byte, as U+FFFD) written as `replacement` and added to
// `unfit`. Costs nothing extra while every character fits. With `breaks` given,
// every line break is written as `breaks`.
void AppendUtf8ToCp1251(std::string& out, std::string_view utf8, UnfitChars& unfit, char replacement = '?',
                        std::string_view breaks = {});
// Only the report.
UnfitChars FindUnfit(std::string_view utf8);

} // namespace bq

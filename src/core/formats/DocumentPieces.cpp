#include "core/formats/DocumentPieces.h"

#include "core/codec/Cp1251.h"
#include "core/formats/TextLines.h"

#include <algorithm>
#include <cstring>

namespace bq {

namespace {

// Length of each byte's UTF-8 form; 0 marks the bytes that end a line.
struct Utf8Lengths {
    unsigned char len[256];
    Utf8Lengths() {
        for (int b = 0; b < 256; ++b) {
            char32_t cp = Cp1251ToUnicode(static_cast<unsigned char>(b));
            len[b] = cp < 0x80 ? 1 : cp < 0x800 ? 2 : 3;
        }
        len[0] = len['\r'] = len['\n'] = 0;
    }
};
const Utf8Lengths& lengths() {
    static const Utf8Lengths l;
    return l;
}

} // namespace

void DocumentCensus::Add(std::string_view piece) {
    if (piece.empty()) return;
    size_ += piece.size();
    const auto& len = lengths().len;
    std::uint64_t text = 0;
    for (std::size_t i = 0; i < piece.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(piece[i]);
        if (len[c]) {
            text += len[c];
            afterCr_ = false;
            continue;
        }
        if (c == '\n') {
            lf_ = true;
            if (afterCr_) { // the second half of a CR LF
                afterCr_ = false;
                continue;
            }
        } else if (c == '\r') {
            cr_ = true;
        } else {
            ++nuls_;
        }
        afterCr_ = c == '\r';
        ++breaks_;
    }
    textBytes_ += text;
    endsWithBreak_ = len[static_cast<unsigned char>(piece.back())] == 0;
}

LineBreak DocumentCensus::Style() const {
    if (cr_ && !lf_) return LineBreak::CR;
    if (lf_ && !cr_) return LineBreak::LF;
    return LineBreak::CRLF;
}

std::uint64_t DocumentCensus::EditorSize() const {
    // A break at the very end adds no empty line.
    const std::uint64_t written = breaks_ - (endsWithBreak_ ? 1 : 0);
    return textBytes_ + written * LineBreakChars(Style()).size();
}

std::uint64_t DocumentCensus::Lines() const {
    if (size_ == 0) return 0;
    return breaks_ - (endsWithBreak_ ? 1 : 0) + 1;
}

std::string_view Cp1251DocumentDecoder::Decode(std::string_view piece, std::string& buffer) {
    const std::string_view brk = LineBreakChars(style_);
    const auto& len = lengths().len;
    const auto* p = reinterpret_cast<const unsigned char*>(piece.data());
    const std::size_t n = piece.size();
    std::size_t i = 0;
    if (afterCr_ && n && p[0] == '\n') i = 1; // the LF of a CR LF cut in two
    afterCr_ = false;
    if (i == n) return {};
    // At most three bytes for a character and two for a break, plus the break held back.
    if (buffer.size() < 3 * n + 4) buffer.resize(3 * n + 4);
    char* const begin = buffer.data();
    char* o = begin;
    if (pendingBreak_)
        for (char b : brk) *o++ = b;
    const Utf8Bytes* utf8 = Cp1251Utf8Table();
    bool endsWithBreak = false;
    while (i < n) {
        const unsigned char c = p[i];
        if (c < 0x80 && len[c]) {
            *o++ = static_cast<char>(c);
            ++i;
        } else if (len[c]) {
            o = PutUtf8(o, utf8[c]);
            ++i;
        } else {
            for (char b : brk) *o++ = b;
            i = (c == '\r' && i + 1 < n && p[i + 1] == '\n') ? i + 2 : i + 1;
            endsWithBreak = i == n;
            continue;
        }
        endsWithBreak = false;
    }
    afterCr_ = p[n - 1] == '\r';
    // A break at the piece's end is written only once something follows it: at
    // the file's end it adds no empty line.
    pendingBreak_ = endsWithBreak;
    if (endsWithBreak) o -= brk.size();
    return {begin, static_cast<std::size_t>(o - begin)};
}

std::size_t EditorPieceEnd(std::string_view utf8, std::size_t start, std::size_t size) {
    const std::size_t n = utf8.size();
    if (start >= n || n - start <= size) return n;
    auto inside = [&](std::size_t at) { return at < n && (static_cast<unsigned char>(utf8[at]) & 0xC0) == 0x80; };
    std::size_t end = start + std::max<std::size_t>(size, 1);
    // Back to the start of a character; a piece too small for one takes it whole.
    while (end > start && inside(end)) --end;
    if (end == start)
        for (end = start + 1; inside(end); ++end) {
        }
    // Off the middle of a CR LF.
    if (end < n && utf8[end - 1] == '\r' && utf8[end] == '\n') ++end;
    return end;
}

void EncodeDocumentPiece(std::string_view utf8, LineBreak style, TextEncoding e, bool first, bool last,
                         UnfitChars& unfit, std::string& out) {
    const std::string_view brk = LineBreakChars(style);
    const std::size_t n = utf8.size();
    if (e == TextEncoding::Cp1251) {
        AppendUtf8ToCp1251(out, utf8, unfit, '?', brk);
        if (last) out += brk;
        return;
    }
    // The editor's text already has the document's breaks between its lines;
    // pasted text may bring others, which take the document's style here.
    std::string text;
    text.reserve(n + 2);
    for (std::size_t i = 0;;) {
        const std::size_t j = FindLineEnd(utf8, i);
        text.append(utf8.substr(i, j - i));
        if (j == n) break;
        text += brk;
        i = SkipLineBreak(utf8, j);
    }
    if (last) text += brk;
    const std::string_view mark = ByteOrderMark(e);
    const std::string encoded = EncodeFromUtf8(text, e);
    out.append(std::string_view(encoded).substr(first ? 0 : mark.size()));
}

} // namespace bq

/*
 * Writes and reads the recovery base and its journal as fixed-width binary fields, with Put and
 * Get as the two ends of each field. A base is checked through its trailer, a journal record
 * through its own CRC. Restore ties them together: it validates the base, cuts the trailer off and
 * replays the journal only when both carry the same generation. Replay edits the caller's string
 * in place through GapText, so that string holds plain text again only once the gap is closed.
 */
#include "core/formats/RecoveryFormat.h"

#include <algorithm>
#include <cstring>
#include <zlib.h>

namespace bq::recovery {

namespace {

constexpr std::string_view kBaseMagic = "BQRBASE1";
constexpr std::string_view kJournalMagic = "BQRJRNL1";

// The low byte goes first whatever the machine's own order: Put(out, 0x0102, 2) appends 02, then
// 01.
void Put(std::string& out, std::uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((v >> (8 * i)) & 0xff);
}

// There is no bounds check here, so callers test the size first. The cast to unsigned char keeps a
// byte of 0x80 or more from sign-extending over the higher bytes.
std::uint64_t Get(std::string_view in, std::size_t at, int bytes) {
    std::uint64_t v = 0;
    for (int i = 0; i < bytes; ++i) v |= std::uint64_t(static_cast<unsigned char>(in[at + i])) << (8 * i);
    return v;
}

std::optional<LineBreak> StyleOf(unsigned v) {
    switch (v) {
    case 0: return LineBreak::CRLF;
    case 1: return LineBreak::LF;
    case 2: return LineBreak::CR;
    default: return std::nullopt;
    }
}

// These codes are stored in the base's trailer, so they must stay the inverse of StyleOf and keep
// their meaning for files already written.
unsigned StyleCode(LineBreak s) { return s == LineBreak::CRLF ? 0 : s == LineBreak::LF ? 1 : 2; }

// The text being replayed, with a gap at the last edit, so a journal of typing
// costs what the typing did rather than a move of the whole text per record.
class GapText {
public:
    explicit GapText(std::string& text) : buf_(text), g0_(text.size()), g1_(text.size()) {}
    std::size_t Size() const { return buf_.size() - (g1_ - g0_); }
    // `pos` counts in the text without the gap and must not exceed Size(); ReplayJournal checks
    // that before calling.
    void Insert(std::size_t pos, std::string_view data) {
        MoveTo(pos);
        if (g1_ - g0_ < data.size()) {
            const std::size_t right = buf_.size() - g1_;
            // A quarter of the text more each time keeps long typing linear; the small
            // floor keeps a short replay from zero-filling more than it will use.
            const std::size_t gap = data.size() + Size() / 4 + 4096;
            // The buffer grows first, then the part after the gap slides to the new end; memmove
            // is needed because the two ranges may overlap. With 100 bytes of text, a closed gap
            // at 40 and 10 bytes to insert, the gap becomes 10 + 25 + 4096 = 4131, the buffer
            // 4231, and the 60 bytes on the right start at 4171.
            buf_.resize(g0_ + gap + right);
            std::memmove(buf_.data() + g0_ + gap, buf_.data() + g1_, right);
            g1_ = g0_ + gap;
        }
        std::memcpy(buf_.data() + g0_, data.data(), data.size());
        g0_ += data.size();
    }
    void Erase(std::size_t pos, std::size_t length) {
        MoveTo(pos);
        // Deleting only widens the gap over the bytes that follow it. The caller must make sure
        // that `length` bytes remain after `pos`.
        g1_ += length;
    }
    // Closes the gap: the string handed in holds the text again.
    void Close() {
        const std::size_t right = buf_.size() - g1_;
        std::memmove(buf_.data() + g0_, buf_.data() + g1_, right);
        buf_.resize(g0_ + right);
        g1_ = g0_;
    }

private:
    // Only the bytes between the old and new gap positions move, to the gap's other side. With g0_
    // = 6, g1_ = 10 and pos = 4, bytes 4 and 5 go to 8 and 9, leaving g0_ = 4 and g1_ = 8.
    void MoveTo(std::size_t pos) {
        if (pos < g0_) {
            const std::size_t n = g0_ - pos;
            std::memmove(buf_.data() + g1_ - n, buf_.data() + pos, n);
            g0_ -= n;
            g1_ -= n;
        } else if (pos > g0_) {
            const std::size_t n = pos - g0_;
            std::memmove(buf_.data() + g0_, buf_.data() + g1_, n);
            g0_ += n;
            g1_ += n;
        }
    }
    std::string& buf_;
    // The text is [0, g0_) followed by [g1_, buf_.size()); bytes between them are leftovers. g0_
    // <= g1_ holds throughout, and equal values mean an empty gap.
    std::size_t g0_, g1_;
};

std::string RecordHeader(char kind, std::uint64_t pos, std::uint64_t length, std::string_view bytes) {
    std::string r;
    r += kind;
    Put(r, pos, 8);
    Put(r, length, 8);
    // The CRC runs over the 17 bytes of kind, position and length and then over the data, so a
    // damaged position is caught as well as damaged text.
    const std::uint32_t crc = Crc(Crc(0, r), bytes);
    Put(r, crc, 4);
    return r;
}

} // namespace

std::uint32_t Crc(std::uint32_t crc, std::string_view bytes) {
    // zlib takes at most 4 GiB at a time.
    while (!bytes.empty()) {
        const std::size_t n = std::min<std::size_t>(bytes.size(), std::size_t(1) << 30);
        crc = static_cast<std::uint32_t>(
            ::crc32(crc, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(n)));
        bytes.remove_prefix(n);
    }
    return crc;
}

std::string BaseTrailer(std::uint64_t generation, LineBreak style, bool noLines, std::uint64_t length,
                        std::uint32_t crc) {
    std::string t(kBaseMagic);
    Put(t, generation, 8);
    Put(t, StyleCode(style), 1);
    Put(t, noLines ? 1 : 0, 1);
    Put(t, length, 8);
    Put(t, crc, 4);
    return t;
}

std::optional<Base> ReadBase(std::string_view file) {
    if (file.size() < kBaseTrailerSize) return std::nullopt;
    const std::size_t length = file.size() - kBaseTrailerSize;
    const std::string_view t = file.substr(length);
    if (t.substr(0, 8) != kBaseMagic) return std::nullopt;
    Base b;
    b.generation = Get(t, 8, 8);
    const std::optional<LineBreak> style = StyleOf(static_cast<unsigned>(Get(t, 16, 1)));
    const std::uint64_t noLines = Get(t, 17, 1);
    // The stored length must equal what precedes the trailer: a 130-byte file has to say 100.
    // These cheap tests come before the CRC, which reads the whole text.
    if (!style || noLines > 1 || Get(t, 18, 8) != length) return std::nullopt;
    if (Get(t, 26, 4) != Crc(0, file.substr(0, length))) return std::nullopt;
    b.style = *style;
    b.noLines = noLines == 1;
    return b;
}

std::optional<std::uint64_t> BaseGeneration(std::string_view file) {
    if (file.size() < kBaseTrailerSize) return std::nullopt;
    const std::string_view t = file.substr(file.size() - kBaseTrailerSize);
    if (t.substr(0, 8) != kBaseMagic) return std::nullopt;
    return Get(t, 8, 8);
}

std::string JournalHeader(std::uint64_t generation) {
    std::string h(kJournalMagic);
    Put(h, generation, 8);
    return h;
}

std::optional<std::uint64_t> JournalGeneration(std::string_view journal) {
    if (journal.size() < kJournalHeaderSize || journal.substr(0, 8) != kJournalMagic) return std::nullopt;
    return Get(journal, 8, 8);
}

std::string InsertRecordHeader(std::uint64_t pos, std::string_view bytes) {
    return RecordHeader('I', pos, bytes.size(), bytes);
}

std::string DeleteRecord(std::uint64_t pos, std::uint64_t length) { return RecordHeader('D', pos, length, {}); }

// The state travels in the position field, as 1 or 0, and the length stays 0; ReplayJournal
// refuses other values.
std::string NoLinesRecord(bool noLines) { return RecordHeader('N', noLines ? 1 : 0, 0, {}); }

Replayed ReplayJournal(std::string_view journal, std::string& text, bool& noLines) {
    Replayed r;
    if (!JournalGeneration(journal)) return r;
    GapText gap(text);
    // The loop below returns from many places, and the destructor closes the gap on each of them;
    // without it `text` would keep the gap's leftover bytes.
    struct Closer {
        GapText& g;
        ~Closer() { g.Close(); }
    } closer{gap};
    std::size_t at = kJournalHeaderSize;
    while (at < journal.size()) {
        r.torn = true; // until the record proves whole
        if (journal.size() - at < kRecordHeaderSize) return r;
        const char kind = journal[at];
        const std::uint64_t pos = Get(journal, at + 1, 8), length = Get(journal, at + 9, 8);
        const std::uint32_t crc = static_cast<std::uint32_t>(Get(journal, at + 17, 4));
        const std::size_t dataAt = at + kRecordHeaderSize;
        // Only an insertion has bytes after its header. A deletion's length counts bytes of the
        // text, so it must not advance the journal.
        const std::uint64_t dataLength = kind == 'I' ? length : 0;
        // Comparing with what remains, rather than adding `length` to `dataAt`, keeps a huge
        // length from wrapping around.
        if (dataLength > journal.size() - dataAt) return r;
        const std::string_view data = journal.substr(dataAt, static_cast<std::size_t>(dataLength));
        if (Crc(Crc(0, journal.substr(at, 17)), data) != crc) return r;
        switch (kind) {
        case 'I':
            if (pos > gap.Size()) return r;
            gap.Insert(static_cast<std::size_t>(pos), data);
            break;
        case 'D':
            // The position is tested first so that the subtraction cannot go below zero: in a text
            // of 10 bytes, a deletion at 8 may take at most 2.
            if (pos > gap.Size() || length > gap.Size() - pos) return r;
            gap.Erase(static_cast<std::size_t>(pos), static_cast<std::size_t>(length));
            break;
        case 'N':
            if (pos > 1 || length != 0) return r;
            noLines = pos == 1;
            break;
        default: return r;
        }
        r.torn = false;
        ++r.records;
        at = dataAt + static_cast<std::size_t>(dataLength);
    }
    return r;
}

std::optional<EditorText> Restore(std::string base, std::string_view journal) {
    const std::optional<Base> b = ReadBase(base);
    if (!b) return std::nullopt;
    EditorText t;
    base.resize(base.size() - kBaseTrailerSize);
    t.utf8 = std::move(base);
    t.style = b->style;
    t.noLines = b->noLines;
    // A journal without a valid header gives nullopt, which equals no generation, so the base's
    // text then stands alone.
    if (JournalGeneration(journal) == b->generation) ReplayJournal(journal, t.utf8, t.noLines);
    // "No lines" describes an empty document only.
    if (!t.utf8.empty()) t.noLines = false;
    return t;
}

} // namespace bq::recovery

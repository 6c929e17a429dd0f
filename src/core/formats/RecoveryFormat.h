#pragma once
// The recovery copy on disk: a base copy of the editor's text, and a journal of
// the edits made since, so that keeping the copy current costs what an edit costs.
//
// Base:    the editor's bytes (UTF-8, the document's own line breaks), then a
//          trailer: magic, generation, line-break style, "no lines", length and
//          CRC-32 of the bytes. A base whose trailer does not match its bytes is
//          never taken.
// Journal: a header (magic and the generation of the base it follows), then
//          records: kind, position, length, CRC-32, and the inserted bytes. A
//          torn or damaged record ends the journal: what came before it stands.
//
// Everything here takes any bytes without crashing: positions outside the text,
// lengths past the end and garbage are read as the end of the journal.
#include "core/formats/DocumentText.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace bq::recovery {

// ---- writing
// The trailer that follows the base's `length` bytes whose CRC-32 is `crc`.
std::string BaseTrailer(std::uint64_t generation, LineBreak style, bool noLines, std::uint64_t length,
                        std::uint32_t crc);
constexpr std::size_t kBaseTrailerSize = 8 + 8 + 1 + 1 + 8 + 4;
// CRC-32 of `bytes` continued from `crc` (0 to start).
std::uint32_t Crc(std::uint32_t crc, std::string_view bytes);

std::string JournalHeader(std::uint64_t generation);
constexpr std::size_t kJournalHeaderSize = 16;
// The fixed part of a record; an insertion's bytes follow it.
constexpr std::size_t kRecordHeaderSize = 1 + 8 + 8 + 4;
// `bytes` inserted at `pos`: the record's fixed part (its CRC covers the bytes).
std::string InsertRecordHeader(std::uint64_t pos, std::string_view bytes);
// `length` bytes deleted at `pos`.
std::string DeleteRecord(std::uint64_t pos, std::uint64_t length);
// The document's "no lines" state changed (it matters only for an empty text).
std::string NoLinesRecord(bool noLines);

// ---- reading
struct Base {
    std::uint64_t generation = 0;
    LineBreak style = LineBreak::CRLF;
    bool noLines = false;
};
// The base's header fields when `file` is a whole, undamaged base; its text is
// then the first file.size() - kBaseTrailerSize bytes.
std::optional<Base> ReadBase(std::string_view file);
// The generation in a base's trailer, read without checking the bytes (to find
// its journal).
std::optional<std::uint64_t> BaseGeneration(std::string_view file);
// The generation a journal follows, when it has a header.
std::optional<std::uint64_t> JournalGeneration(std::string_view journal);

struct Replayed {
    std::size_t records = 0; // records applied
    bool torn = false;       // the journal ended in a torn or damaged record
};
// Applies the journal's records to `text` (the base's text), stopping at the
// first that is torn, damaged or does not fit the text.
Replayed ReplayJournal(std::string_view journal, std::string& text, bool& noLines);

// The text a base and its journal hold; nothing when the base is not whole.
// A journal of another generation is left out.
std::optional<EditorText> Restore(std::string base, std::string_view journal);

} // namespace bq::recovery

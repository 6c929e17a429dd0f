// libFuzzer target for the recovery copy's base and journal as the next start
// reads them: the input is a base text, edits to it and the raw tail of a journal.
// - Any bytes as a base or a journal read without fault, and a damaged base is refused.
// - A whole base with the journal the edits wrote restores exactly the edited text.
// - That journal cut anywhere restores the text after some whole number of edits,
//   in order (never a half edit), and says it was torn when a record was cut.
// - Garbage after the records ends the replay and changes nothing before it.
#include "FuzzSupport.h"
#include "core/formats/RecoveryFormat.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct Reader {
    std::string_view in;
    std::uint64_t Take(int bytes) {
        std::uint64_t v = 0;
        for (int i = 0; i < bytes && !in.empty(); ++i) {
            v = v << 8 | static_cast<unsigned char>(in.front());
            in.remove_prefix(1);
        }
        return v;
    }
    std::string_view Bytes(std::size_t n) {
        n = std::min(n, in.size());
        const std::string_view out = in.substr(0, n);
        in.remove_prefix(n);
        return out;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace bq::recovery;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    // Raw bytes as either file: no fault, and the two readers agree on a base.
    if (const auto base = ReadBase(input)) FUZZ_CHECK(BaseGeneration(input) == base->generation);
    JournalGeneration(input);
    std::string scratch(input.substr(0, 64));
    bool noLinesRaw = false;
    ReplayJournal(input, scratch, noLinesRaw);

    Reader r{input};
    const std::uint64_t generation = r.Take(2) + 1;
    const auto style = static_cast<bq::LineBreak>(r.Take(1) % 3);
    const std::string text(r.Bytes(r.Take(1) * 4));
    std::string base = text + BaseTrailer(generation, style, false, text.size(), Crc(0, text));
    FUZZ_CHECK(ReadBase(base).has_value());

    // A base whose text lost a byte or had one changed is never taken.
    if (!text.empty()) {
        std::string damaged = base;
        const std::size_t at = static_cast<std::size_t>(r.Take(2)) % text.size();
        damaged[at] = static_cast<char>(damaged[at] ^ 0x5A);
        FUZZ_CHECK(!Restore(damaged, JournalHeader(generation)).has_value());
        FUZZ_CHECK(!ReadBase(std::string_view(base).substr(1)).has_value());
    }

    // Edits from the input, applied to a model and written as records.
    std::string model = text, journal = JournalHeader(generation);
    std::vector<std::string> states{model};
    std::vector<std::size_t> ends{journal.size()};
    for (int n = 0; n < 16 && !r.in.empty(); ++n) {
        const bool insert = r.Take(1) & 1;
        const std::size_t pos = model.empty() ? 0 : static_cast<std::size_t>(r.Take(2)) % (model.size() + 1);
        if (insert) {
            const std::string bytes(r.Bytes(r.Take(1) % 32 + 1));
            journal += InsertRecordHeader(pos, bytes);
            journal += bytes;
            model.insert(pos, bytes);
        } else {
            const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(r.Take(1)), model.size() - pos);
            journal += DeleteRecord(pos, n);
            model.erase(pos, n);
        }
        states.push_back(model);
        ends.push_back(journal.size());
    }
    const std::optional<bq::EditorText> whole = Restore(base, journal);
    FUZZ_CHECK(whole.has_value() && whole->utf8 == model && whole->style == style);
    std::string replayed = text;
    bool noLines = false;
    const Replayed all = ReplayJournal(journal, replayed, noLines);
    FUZZ_CHECK(!all.torn && all.records == states.size() - 1 && replayed == model);

    // Cut anywhere: the text after a whole number of edits.
    const std::size_t cut = static_cast<std::size_t>(r.Take(2)) % (journal.size() + 1);
    std::string part = text;
    const Replayed some = ReplayJournal(std::string_view(journal).substr(0, cut), part, noLines);
    FUZZ_CHECK(some.records < states.size() && part == states[some.records]);
    FUZZ_CHECK(cut >= kJournalHeaderSize || some.records == 0);
    if (cut >= kJournalHeaderSize) {
        FUZZ_CHECK(cut >= ends[some.records]);
        FUZZ_CHECK(some.torn == (cut != ends[some.records]));
    }

    // Whatever follows the records ends the replay there.
    std::string tail = text;
    const Replayed garbage = ReplayJournal(journal + std::string(r.in), tail, noLines);
    FUZZ_CHECK(garbage.records >= all.records);
    if (garbage.records == all.records) FUZZ_CHECK(tail == model);
    return 0;
}

// The recovery copy's files: a base and a journal of edits give back the text
// exactly; a torn journal gives the text as of its last whole record; a base
// that is not whole is never taken.
#include "core/formats/RecoveryFormat.h"

#include <gtest/gtest.h>

namespace {

using namespace bq;
namespace rc = bq::recovery;

std::string Base(std::string_view text, std::uint64_t generation = 1, LineBreak style = LineBreak::CRLF) {
    return std::string(text) + rc::BaseTrailer(generation, style, false, text.size(), rc::Crc(0, text));
}

std::string Insert(std::uint64_t pos, std::string_view bytes) { return rc::InsertRecordHeader(pos, bytes) + std::string(bytes); }

struct Journal {
    std::string bytes;
    std::vector<std::size_t> ends;        // where each record ends
    std::vector<std::string> textAfter;   // the text after each record
};

// Typing, a deletion across lines, a multi-byte character, an undo-like removal.
Journal Editing(std::string text) {
    Journal j;
    j.bytes = rc::JournalHeader(1);
    auto add = [&](const std::string& record, auto apply) {
        j.bytes += record;
        apply();
        j.ends.push_back(j.bytes.size());
        j.textAfter.push_back(text);
    };
    add(Insert(0, "Привет, "), [&] { text.insert(0, "Привет, "); });
    add(Insert(text.size(), "\r\nмир 😀"), [&] { text += "\r\nмир 😀"; });
    add(rc::DeleteRecord(2, 5), [&] { text.erase(2, 5); });
    add(Insert(text.size(), std::string(3000, 'x')), [&] { text += std::string(3000, 'x'); });
    add(rc::DeleteRecord(text.size() - 3000, 3000), [&] { text.resize(text.size() - 3000); });
    return j;
}

TEST(RecoveryFormatTest, ABaseAndItsJournalGiveTheTextBack) {
    const Journal j = Editing("one\r\ntwo");
    const std::optional<EditorText> t = rc::Restore(Base("one\r\ntwo", 1, LineBreak::CRLF), j.bytes);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->utf8, j.textAfter.back());
    EXPECT_EQ(t->style, LineBreak::CRLF);
    EXPECT_FALSE(t->noLines);

    // Other styles and the "no lines" state come back as they were written.
    std::string lf = rc::BaseTrailer(7, LineBreak::LF, true, 0, rc::Crc(0, ""));
    const std::optional<EditorText> empty = rc::Restore(lf, rc::JournalHeader(7));
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->style, LineBreak::LF);
    EXPECT_TRUE(empty->noLines);
    const std::optional<EditorText> typed = rc::Restore(lf, rc::JournalHeader(7) + Insert(0, "a") + rc::NoLinesRecord(false));
    EXPECT_EQ(typed->utf8, "a");
    EXPECT_FALSE(typed->noLines);
}

TEST(RecoveryFormatTest, ATornJournalStopsAtItsLastWholeRecord) {
    const std::string start = "one\r\ntwo";
    const Journal j = Editing(start);
    const std::string base = Base(start);
    // Cut at every byte: the text is the one after the last record that is whole.
    for (std::size_t cut = 0; cut <= j.bytes.size(); ++cut) {
        std::string expected = start;
        for (std::size_t k = 0; k < j.ends.size(); ++k)
            if (j.ends[k] <= cut) expected = j.textAfter[k];
        const std::optional<EditorText> t = rc::Restore(base, std::string_view(j.bytes).substr(0, cut));
        ASSERT_TRUE(t) << cut;
        ASSERT_EQ(t->utf8, expected) << "cut at " << cut;
    }
}

TEST(RecoveryFormatTest, DamagedRecordsEndTheJournal) {
    const std::string start = "abc";
    const std::string head = rc::JournalHeader(1) + Insert(3, "d");
    struct Case {
        const char* what;
        std::string tail;
    };
    std::string flipped = Insert(0, "zz");
    flipped.back() = 'y'; // the bytes no longer match the record's CRC
    const Case cases[] = {
        {"insertion past the end", Insert(5, "x")},
        {"deletion past the end", rc::DeleteRecord(2, 3)},
        {"deletion of a huge length", rc::DeleteRecord(0, ~std::uint64_t(0))},
        {"damaged bytes", flipped},
        {"unknown kind", std::string("Q") + std::string(20, '\0')},
        {"garbage", std::string(64, '\xff')},
    };
    for (const Case& c : cases) {
        const std::optional<EditorText> t = rc::Restore(Base(start), head + c.tail + Insert(0, "after"));
        ASSERT_TRUE(t) << c.what;
        EXPECT_EQ(t->utf8, "abcd") << c.what;
    }
}

TEST(RecoveryFormatTest, ABaseThatIsNotWholeIsNeverTaken) {
    const std::string base = Base("some text");
    EXPECT_TRUE(rc::Restore(base, ""));
    std::string changed = base;
    changed[2] = 'X';
    EXPECT_FALSE(rc::Restore(changed, "")) << "a changed byte";
    for (std::size_t cut : {std::size_t(0), std::size_t(5), base.size() - 1})
        EXPECT_FALSE(rc::Restore(base.substr(0, cut), "")) << "cut at " << cut;
    EXPECT_FALSE(rc::Restore("some text", "")) << "no trailer";

    // A journal that follows another base is not applied to this one.
    const std::optional<EditorText> t = rc::Restore(Base("abc", 2), rc::JournalHeader(1) + Insert(0, "x"));
    ASSERT_TRUE(t);
    EXPECT_EQ(t->utf8, "abc");
}

} // namespace

// Thousands of edits at scattered places, some longer than any room left after
// the last one: the replayed text is the one the edits made, however often it had
// to grow or move its free room around.
TEST(RecoveryFormatTest, ALongJournalOfScatteredEditsRestoresExactly) {
    std::string text = "start\r\n", journal = rc::JournalHeader(3);
    const std::string base = Base(text, 3);
    std::uint32_t seed = 12345;
    auto next = [&](std::uint32_t below) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % below;
    };
    for (int n = 0; n < 3000; ++n) {
        const std::size_t pos = next(static_cast<std::uint32_t>(text.size() + 1));
        if (next(3) != 0) {
            const std::size_t length = next(10) == 0 ? 1 + next(9000) : 1 + next(8);
            const std::string bytes(length, static_cast<char>('a' + n % 26));
            journal += Insert(pos, bytes);
            text.insert(pos, bytes);
        } else {
            const std::size_t length = std::min<std::size_t>(next(400), text.size() - pos);
            journal += rc::DeleteRecord(pos, length);
            text.erase(pos, length);
        }
    }
    const std::optional<EditorText> t = rc::Restore(base, journal);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->utf8.size(), text.size());
    EXPECT_TRUE(t->utf8 == text);
}

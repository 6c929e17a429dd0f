// Very long lines shown in pieces: every operation sees the real lines. Each case
// runs the same steps on the same text twice, once with lines cut into pieces of
// 16 bytes and once uncut, and the results must be equal.
#include "GuiFixture.h"

#include "core/codec/Cp1251.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <functional>
#include <memory>

using namespace bqtest;
using bq::TextEditor;
using Place = TextEditor::CaretPlace;

namespace {

// Drives the text editor through its methods and key events and checks that cutting long lines
// does not show in the results. Compare gives the window's editor (limit 16) and a second one of
// its own (limit 1048576) the same text and steps, then compares what the steps return together
// with the final text, caret and line count. The other tests pin texts and counts on the window's
// editor: a changed limit, typing with full undo and redo, other line breaks, and loading in
// portions. Texts go in and out as Windows-1251, while the editor stores UTF-8.
std::string W(const char* utf8) { return bq::Utf8ToCp1251(utf8); }

// A long first line (words, Cyrillic, no breaks), a short one, another long one.
std::string Sample() {
    std::string longLine, other;
    for (int i = 0; i < 12; ++i) longLine += W("слово") + " word" + std::to_string(i) + " ";
    for (int i = 0; i < 8; ++i) other += "abcdefghij";
    return longLine + "\r\nshort\r\n" + other + "\r\nend";
}

// sendEvent delivers at once and leaves ownership with the caller, so the events can live on the
// stack and the editor has handled the key when this returns.
void Key(TextEditor* e, int key, const QString& text = {}, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(e, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods, text);
    QApplication::sendEvent(e, &release);
}

// Shown lines are left out, as they differ on purpose; the modified flag is compared separately in
// Compare.
std::string Describe(TextEditor* e) {
    const Place c = e->Caret();
    return e->WholeText() + "|caret " + std::to_string(c.line) + ":" + std::to_string(c.column) +
           "|lines " + std::to_string(e->LineCount());
}

} // namespace

class LongLinePiecesTest : public GuiTest {
protected:
    // The steps' result on the editor with pieces and on one without.
    void Compare(const std::function<std::string(TextEditor*)>& steps, const std::string& text = Sample()) {
        TextEditor* cut = editor();
        auto plain = std::make_unique<TextEditor>();
        // Far above the length of any line used here, so this editor keeps each line whole.
        plain->SetPieceLimit(1 << 20);
        for (TextEditor* e : {cut, plain.get()}) {
            e->SetWholeText(text);
            e->SetModified(false);
        }
        // Set after the text and after the modified flag is cleared, so an existing text is cut
        // here, and a cut that counted as an edit would show in the last check.
        cut->SetPieceLimit(16);
        // Without this a text with no long line would pass while testing nothing. A failure leaves
        // Compare only; the caller's loop goes on to its next case.
        ASSERT_GT(cut->ShownLineCount(), cut->LineCount()) << "the long lines are shown in pieces";
        const std::string withPieces = steps(cut) + "||" + Describe(cut);
        const std::string without = steps(plain.get()) + "||" + Describe(plain.get());
        EXPECT_EQ(withPieces, without);
        EXPECT_EQ(cut->Modified(), plain->Modified());
    }
};

TEST_F(LongLinePiecesTest, PiecesNeverReachTheText) {
    TextEditor* e = editor();
    e->SetPieceLimit(16);
    e->SetWholeText(Sample());
    EXPECT_EQ(e->LineCount(), 4);
    EXPECT_GT(e->ShownLineCount(), 10);
    EXPECT_EQ(e->WholeText(), Sample() + "\r\n");
    EXPECT_EQ(e->DocumentBytes(), Sample() + "\r\n");
    // The sample is 240 bytes with its three CR LF breaks; its 60 Cyrillic letters take two bytes
    // each in UTF-8, which makes 300. Neither piece breaks nor the final CR LF that WholeText adds
    // are counted.
    EXPECT_EQ(e->StoredLength(), bq::Cp1251ToUtf8(Sample()).size());
    EXPECT_FALSE(e->Modified()) << "cutting a line is no edit";
    EXPECT_EQ(e->LineText(2), QString("abcdefghij").repeated(8));
    e->SetPieceLimit(1 << 20);
    EXPECT_EQ(e->ShownLineCount(), 4) << "a larger limit joins the pieces again";
}

TEST_F(LongLinePiecesTest, OperationsGiveWhatTheyGiveOnUncutLines) {
    // Steps return the values they read on the way; Compare adds the end state itself, so a case
    // need not return it.
    struct Case {
        const char* name;
        std::function<std::string(TextEditor*)> steps;
    } cases[] = {
        {"caret places", [](TextEditor* e) {
             std::string out;
             for (const Place p : {Place{0, 40}, Place{0, 500}, Place{2, 33}, Place{3, 1}}) {
                 e->PutCaret(p);
                 out += std::to_string(e->Caret().line) + ":" + std::to_string(e->Caret().column) + " ";
             }
             return out;
         }},
        {"selection across pieces", [](TextEditor* e) {
             // The selection has two real line breaks in it, and those are the only ones its text
             // may contain.
             e->Select({0, 3}, {2, 45});
             const std::string s = e->SelectedText();
             e->ReplaceSelection("X\r\nY");
             return s;
         }},
        {"lines read and written", [](TextEditor* e) {
             const std::string l0 = e->GetLine(0), l2 = e->GetLine(2);
             e->PutLine(2, std::string(100, 'z'));
             // One line becomes two here, so the lines after it move down by one and GetLine(1)
             // below reads the new line of "q".
             e->ReplaceLine(0, {"one", std::string(70, 'q')});
             e->AddLine(std::string(90, 'k'));
             return l0 + "/" + l2 + "/" + e->GetLine(1) + "/" + std::to_string(e->LineCount());
         }},
        {"search offsets and replace", [](TextEditor* e) {
             const std::string text = e->SearchText();
             const std::size_t at = text.find("word7");
             e->SetSelectionOffsets(at, at + 5);
             std::size_t a = 0, c = 0;
             e->SelectionOffsets(a, c);
             e->ReplaceRange(at - 3, text.find("abcdefghijabc") + 13, "\xc7");
             return std::to_string(a) + "," + std::to_string(c) + "," + e->SelectedText() + "/" + e->SearchLine(0);
         }},
        {"typing, undo and redo", [](TextEditor* e) {
             e->PutCaret({0, 30});
             // Forty letters are 80 bytes in UTF-8, enough to outgrow the limit while typing. How
             // much one Undo takes back is not fixed here, just that the cuts do not change it.
             for (int i = 0; i < 40; ++i) e->TypeText(QStringLiteral("ж"));
             const std::string typed = e->WholeText();
             e->Undo();
             const std::string undone = e->WholeText();
             e->Redo();
             return typed + "/" + undone + "/" + e->WholeText();
         }},
        {"backspace and delete at piece edges", [](TextEditor* e) {
             std::string out;
             // Each round removes the characters on both sides of the caret, so the line is two
             // shorter in the next. At an edge a key must remove a real character and not merely a
             // piece break.
             for (int column : {16, 17, 32, 33, 48}) {
                 e->PutCaret({0, column});
                 Key(e, Qt::Key_Backspace);
                 Key(e, Qt::Key_Delete);
                 out += e->GetLine(0).substr(0, 60) + "|";
             }
             return out;
         }},
        {"enter inside a long line", [](TextEditor* e) {
             e->PutCaret({0, 32});
             Key(e, Qt::Key_Return, QStringLiteral("\r"));
             e->PutCaret({2, 16});
             Key(e, Qt::Key_Return, QStringLiteral("\r"));
             return std::to_string(e->LineCount());
         }},
        {"places counted back from the caret's piece", [](TextEditor* e) {
             e->PutCaret({0, 150});
             (void)e->Caret(); // the caret's piece is where counting starts now
             std::string out;
             // Columns go downwards so that places lie before the caret's piece; 149 and 148 are
             // past the line's end. Marks stay from round to round: at 128 the neighbour 129 is
             // already marked, while at 129 the neighbour 130 is not.
             for (const int column : {149, 148, 140, 129, 128, 100, 90, 20, 16, 15, 1, 0}) {
                 e->MarkText(TextEditor::Mark::Misspelt, 0, column, 1);
                 out += std::to_string(e->HasMark(TextEditor::Mark::Misspelt, 0, column));
                 out += std::to_string(e->HasMark(TextEditor::Mark::Misspelt, 0, column + 1));
                 e->Select({0, column}, {0, column + 3});
                 out += e->SelectedText() + "|";
                 // Select has moved the caret, so it goes back to the end for the next column to
                 // be counted from there again.
                 e->PutCaret({0, 150});
                 (void)e->Caret();
             }
             return out;
         }},
        {"marks and bookmarks", [](TextEditor* e) {
             e->MarkLines(TextEditor::Mark::Changed, 0, 1);
             // The mark starts at column 30 and is 20 long, so 35 lies inside it and 55 outside.
             e->MarkText(TextEditor::Mark::Misspelt, 2, 30, 20);
             std::string out = std::to_string(e->HasMark(TextEditor::Mark::Changed, 0, 0)) +
                               std::to_string(e->HasMark(TextEditor::Mark::Changed, 1, 0)) +
                               std::to_string(e->HasMark(TextEditor::Mark::Misspelt, 2, 35)) +
                               std::to_string(e->HasMark(TextEditor::Mark::Misspelt, 2, 55));
             e->PutCaret({2, 50});
             e->SetBookmark(3);
             // Moves away first, so that the caret in the end state shows where the bookmark led.
             e->PutCaret({3, 0});
             e->GotoBookmark(3);
             return out;
         }},
        {"copy and paste", [](TextEditor* e) {
             // The clipboard is common to both editors, so each copies its own selection before it
             // pastes.
             e->Select({0, 10}, {2, 20});
             e->Copy();
             const std::string copied = QApplication::clipboard()->text().toStdString();
             e->PutCaret({3, 3});
             e->Paste();
             return copied;
         }},
        {"whole text and unfit characters", [](TextEditor* e) {
             e->PutCaret({0, 20});
             // U+4E2D has no place in Windows-1251. One such character goes into each long line,
             // and they are asked for before the replacement does away with them.
             e->TypeText(QString(QChar(0x4e2d)));
             e->PutCaret({2, 50});
             e->TypeText(QString(QChar(0x4e2d)));
             const std::string unfit = std::to_string(e->UnfitCharacters().Any());
             e->ReplaceUnfitCharacters();
             // WholeText ends with CR LF, so the added letters form a new last line, itself long
             // enough to be cut.
             e->SetWholeText(e->WholeText() + std::string(60, 'w'));
             return unfit;
         }},
        {"whole-text rewrite undone and redone", [](TextEditor* e) {
             e->SetWholeText("x" + e->WholeText() + std::string(50, 'v'));
             const std::string rewritten = e->WholeText();
             e->Undo();
             const std::string undone = e->WholeText() + std::to_string(e->LineCount());
             e->Redo();
             return rewritten + "/" + undone + "/" + e->WholeText();
         }},
        {"lines rewritten as one step, undone", [](TextEditor* e) {
             {
                 // The inner braces end the step before Undo is called, so that a single Undo
                 // covers the rewriting of all the lines.
                 const TextEditor::UndoStep step(e);
                 for (int i = 0; i < e->LineCount(); ++i) e->PutLine(i, e->GetLine(i) + "!");
             }
             const std::string rewritten = e->WholeText();
             e->Undo();
             return rewritten + "/" + e->WholeText() + std::to_string(e->LineCount());
         }},
        {"styled contents for export", [](TextEditor* e) { return e->StyledContents().text; }},
        {"the stored bytes of the recovery copy", [](TextEditor* e) {
             const std::size_t n = e->StoredLength();
             return std::string(e->StoredBytes(20, 50)) + "/" + std::to_string(n);
         }},
        {"block indent of real lines", [](TextEditor* e) {
             // The selection touches three real lines. Indenting by shown lines would put blanks
             // in the middle of the long ones.
             e->Select({0, 40}, {2, 40});
             Key(e, Qt::Key_I, {}, Qt::ControlModifier | Qt::ShiftModifier);
             return std::string();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Compare(c.steps);
    }
}

TEST_F(LongLinePiecesTest, TypingPastTheLimitCutsAgainAndUndoStepsOverTheCut) {
    TextEditor* e = editor();
    e->SetPieceLimit(16);
    e->LoadDocument(bq::DocumentToEditor(std::string(40, 'a')));
    // Taken after loading, so the later comparison sees only the cuts that typing caused.
    const int shown = e->ShownLineCount();
    e->PutCaret({0, 20});
    for (int i = 0; i < 60; ++i) Key(e, Qt::Key_B, QStringLiteral("b"));
    EXPECT_GT(e->ShownLineCount(), shown) << "the grown piece was cut";
    EXPECT_EQ(e->WholeText(), std::string(20, 'a') + std::string(60, 'b') + std::string(20, 'a') + "\r\n");
    // The number of undo steps is left open, but after each of them the text must still be one
    // real line: a cut undone or kept as if it were a line break would make it two. Loading itself
    // is not undone, as the end text shows.
    while (e->CanUndo()) {
        e->Undo();
        ASSERT_EQ(e->LineCount(), 1);
    }
    EXPECT_EQ(e->WholeText(), std::string(40, 'a') + "\r\n");
    while (e->CanRedo()) {
        e->Redo();
        ASSERT_EQ(e->LineCount(), 1) << e->WholeText();
    }
    EXPECT_EQ(e->WholeText(), std::string(20, 'a') + std::string(60, 'b') + std::string(20, 'a') + "\r\n");
}

TEST_F(LongLinePiecesTest, LinuxAndOldMacBreaksKeepTheirPieces) {
    for (const char* brk : {"\n", "\r"}) {
        SCOPED_TRACE(brk[0] == '\n' ? "LF" : "CR");
        TextEditor* e = editor();
        e->SetPieceLimit(16);
        // The text ends with its own break, so no other is added on saving and the line count is
        // 3, not 4.
        const std::string bytes = std::string(70, 'x') + brk + "y" + brk + std::string(40, 'z') + brk;
        e->LoadDocument(bq::DocumentToEditor(bytes));
        EXPECT_EQ(e->LineCount(), 3);
        EXPECT_GT(e->ShownLineCount(), 3);
        EXPECT_EQ(e->DocumentBytes(), bytes);
        e->PutCaret({0, 16});
        Key(e, Qt::Key_Return, QStringLiteral("\r"));
        e->PutCaret({3, 20});
        Key(e, Qt::Key_Backspace);
        EXPECT_EQ(e->DocumentBytes(), std::string(16, 'x') + brk + std::string(54, 'x') + brk + "y" + brk +
                                          std::string(19, 'z') + std::string(20, 'z') + brk);
        EXPECT_EQ(e->LineCount(), 4);
    }
}

TEST_F(LongLinePiecesTest, ATextArrivingInSmallPiecesIsCutAsItComes) {
    // A file is read a piece at a time; its long lines are cut as the pieces
    // come, across the pieces' edges (inside a character, between CR and LF).
    std::string text;
    for (int i = 0; i < 9; ++i) text += W("Жёлтый слон ") + "word" + std::to_string(i) + ", ";
    text += "\r\n\r\nshort\r\n" + std::string(50, 'x') + "\r\n" + W("юный") + std::string(33, 'y');
    const bq::EditorText doc = bq::DocumentToEditor(text);
    auto plain = std::make_unique<TextEditor>();
    plain->LoadDocument(doc);
    // Size 1 splits each two-byte letter and each CR LF; 100000 brings the whole text at once.
    for (const std::size_t size : {1u, 2u, 7u, 16u, 33u, 100u, 100000u}) {
        SCOPED_TRACE("pieces of " + std::to_string(size));
        TextEditor* e = editor();
        e->SetPieceLimit(16);
        std::size_t at = 0;
        ASSERT_TRUE(e->LoadDocumentPieces(doc.style, doc.noLines, doc.utf8.size(), [&]() -> std::optional<std::string_view> {
            // An empty optional marks the end of the text. The views point into `doc`, which
            // outlives the load, and substr shortens the last one to what is left.
            if (at >= doc.utf8.size()) return std::nullopt;
            const std::string_view piece = std::string_view(doc.utf8).substr(at, size);
            at += piece.size();
            return piece;
        }));
        EXPECT_EQ(e->WholeText(), plain->WholeText());
        EXPECT_EQ(e->LineCount(), plain->LineCount());
        EXPECT_EQ(e->DocumentBytes(), text + "\r\n");
        // The first line (about 230 bytes) in pieces of 16 to 33 bytes.
        EXPECT_GE(e->ShownLineCount(), plain->LineCount() + 230 / 33 + 50 / 33 + 36 / 33);
        // With whole-number division the bounds add 6 + 1 + 1 = 8 and 19 + 4 + 3 = 26 to the five
        // real lines, so 13 to 31 are allowed: portions of one byte must not leave tiny pieces
        // behind.
        EXPECT_LE(e->ShownLineCount(), plain->LineCount() + 230 / 12 + 50 / 12 + 36 / 12);
        // The text goes on working as one: an edit at a piece's edge, and undo.
        for (TextEditor* x : {e, plain.get()}) {
            x->PutCaret({0, 40});
            Key(x, Qt::Key_Backspace);
            x->TypeText(QStringLiteral("ё"));
        }
        EXPECT_EQ(e->WholeText(), plain->WholeText());
        e->Undo();
        plain->Undo();
        EXPECT_EQ(e->WholeText(), plain->WholeText());
        // The edits changed the reference text, so it is loaded anew for the next size; the other
        // editor gets its text again at the top of the loop.
        plain->LoadDocument(doc);
    }
}

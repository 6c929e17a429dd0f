// The menu's commands on a document whose long lines are shown in pieces: each
// command runs through its menu item on the same text twice, once cut into pieces
// of 16 bytes and once uncut, and must leave the same text, caret, selection and
// undo behind. The pieces belong to the screen only; no command may see them.
#include "GuiFixture.h"

#include "core/formats/DocumentText.h"
#include "find/FindForm.h"
#include "find/ReplaceForm.h"
#include "support/Cp1251Text.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QPrinter>
#include <QStandardPaths>
#include <QTimer>
#include <functional>
#include <vector>

using namespace bqtest;
using bq::TextEditor;

namespace {

// Runs menu commands, searches, file output, printing and plugins on one sample document under two
// piece limits and compares what each run leaves. Run loads the sample into the window's editor,
// places the caret, performs the steps and packs text, selection and undone text into one string;
// Compare does this for both limits and wants equal strings. The two runs share one editor and one
// script of dialog answers, so the document is loaded and the answers are queued afresh for each.
// The larger limit, 1048576, exceeds the whole sample, so nothing is cut under it.
constexpr long kPieces = 16, kNoPieces = 1L << 20;

// Long lines of words, Cyrillic, tags and numbers, a short line and a blank one.
std::string Sample() {
    std::string a, b;
    for (int i = 0; i < 9; ++i) a += W("Мама мыла раму ") + "<b>word" + std::to_string(i) + "</b>, ";
    for (int i = 0; i < 7; ++i) b += "qwerty " + W("ёлка Ёж") + " 1234,5 aaa bbb ";
    return a + "\r\nshort\r\n\r\n" + b + "\r\nlast line";
}

// Anchor and caret are written apart, so the same range selected in the other direction counts as
// a difference. The count of shown lines stays out, since it differs between the runs by design.
std::string Describe(TextEditor* e) {
    const TextEditor::SelectionState s = e->SaveSelection();
    return "|anchor " + std::to_string(s.anchor.line) + ":" + std::to_string(s.anchor.column) + "|caret " +
           std::to_string(s.caret.line) + ":" + std::to_string(s.caret.column) + "|lines " +
           std::to_string(e->LineCount()) + "|modified " + std::to_string(e->Modified());
}

} // namespace

class LongLineCommandsTest : public GuiTest {
protected:
    // What `steps` leave with the given piece limit: the text, the selection, and
    // the text after one undo.
    std::string Run(long limit, const std::function<void()>& before, const std::function<void()>& steps) {
        TextEditor* e = editor();
        e->SetPieceLimit(limit);
        e->LoadDocument(bq::DocumentToEditor(Sample()));
        // Cleared after the load, so that the flag in the result tells of the steps alone.
        e->SetModified(false);
        if (limit == kPieces) {
            EXPECT_GT(e->ShownLineCount(), e->LineCount() + 10) << "the long lines are in pieces";
        }
        before();
        steps();
        std::string out = e->WholeText() + Describe(e);
        // One step is undone: a command that records two steps in one run and one in the other
        // ends in different texts. When nothing can be undone this part is missing, which shows up
        // as a difference too.
        if (e->CanUndo()) {
            e->Undo();
            out += "|undone " + e->WholeText();
        }
        // Every update lock must be released and every queued answer used up. These are EXPECT
        // checks because ASSERT returns without a value, and this method has a string to return.
        EXPECT_EQ(e->UpdateLockCount(), 0);
        EXPECT_TRUE(script().QueueEmpty());
        return out;
    }
    // Both functions are called twice, so whatever they use up, such as queued answers, has to be
    // supplied inside them and not ahead of the call.
    void Compare(const std::function<void()>& before, const std::function<void()>& steps) {
        const std::string cut = Run(kPieces, before, steps);
        const std::string plain = Run(kNoPieces, before, steps);
        EXPECT_EQ(cut, plain);
    }
    void Answer(const std::vector<const char*>& inputs) {
        for (const char* s : inputs) script().AnswerInput(QString::fromUtf8(s));
    }
};

TEST_F(LongLineCommandsTest, TextMenuCommandsSeeTheRealLines) {
    struct Case {
        const char* item;
        std::vector<const char*> answers;
    } cases[] = {
        {"N62", {"!!"}},           {"N63", {"> "}},       {"N76", {"[", "]"}},     {"N90", {"n", "1", "3"}},
        {"N94", {}},               {"N80", {"ма", "МА"}}, {"N83", {"а "}},         {"N29", {"short"}},
        {"DelSpaceEx", {}},        {"DelSpace", {}},      {"SortMnu", {}},         {"SortEx1", {}},
        {"ReversMnu", {}},         {"N27", {}},           {"N28", {}},             {"N34", {}},
        {"N35", {}},               {"EngRus1", {}},       {"RusEng1", {}},         {"ToLatMnu", {}},
        {"ToCyrrMnu", {}},         {"N99", {}},           {"WinToKoi", {}},        {"KoiToWin", {}},
        {"Base641", {}},           {"IntWord", {}},       {"HEX1", {}},
    };
    const struct Where {
        const char* name;
        std::function<void()> set;
    } places[] = {
        {"caret inside a continuation piece", [this] { editor()->PutCaret({0, 40}); }},
        {"selection across pieces and lines", [this] { editor()->Select({0, 21}, {3, 37}); }},
    };
    for (const Case& c : cases) {
        for (const Where& w : places) {
            SCOPED_TRACE(std::string(c.item) + ", " + w.name);
            Compare(w.set, [&] {
                Answer(c.answers);
                Click(c.item);
            });
        }
    }
}

TEST_F(LongLineCommandsTest, GoToFindAndReplaceCrossPieceBoundaries) {
    auto find = [this](const char* text) {
        // A zero timer fires on the next pass of an event loop, so it is set before the click: a
        // click that returns only when the form closes would leave no later chance to fill the
        // form. `text` is copied because the lambda runs after this call has gone on.
        QTimer::singleShot(0, bq::FindForm, [text] {
            bq::FindForm->FindText->setText(QString::fromUtf8(text));
            bq::FindForm->WholeWord->setChecked(false);
            bq::FindForm->Down->setChecked(true);
            bq::FindForm->FindBtn->click();
        });
        Click("Find");
    };
    auto replaceAll = [this](const char* text, const char* by) {
        QTimer::singleShot(0, bq::ReplaceForm, [text, by] {
            bq::ReplaceForm->FindText->setText(QString::fromUtf8(text));
            bq::ReplaceForm->ReplaceText->setText(QString::fromUtf8(by));
            bq::ReplaceForm->WholeWord->setChecked(false);
            bq::ReplaceForm->Down->setChecked(true);
            bq::ReplaceForm->RepAllBtn->click();
        });
        Click("Replace");
    };
    struct Case {
        const char* name;
        std::function<void()> steps;
    } cases[] = {
        {"go to a line", [&] { Answer({"4"}); Click("ToStrMnu"); }},
        {"go to a character in a long line", [&] { Answer({"150"}); Click("ToCharMnu"); }},
        {"find a word cut by a piece", [&] { find("word3</b>, Мама"); }},
        {"find, then find again", [&] { find("ёлка Ёж"); Click("FindNextBtn"); Click("FindNextBtn"); }},
        {"replace all across pieces and lines", [&] { replaceAll("раму <b>", "X\r\n"); }},
        {"replace all by a longer text", [&] { replaceAll("a", "aaaaaaaaaaaaaaaaaaaaaa"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Compare([this] { editor()->PutCaret({0, 3}); }, [&] {
            c.steps();
            script().shown.clear(); // a "not found" box would differ the same way in both runs
        });
    }
}

// Compare does not fit here, as the results are files and not editor contents; index 0 is the run
// with pieces, index 1 the one without.
TEST_F(LongLineCommandsTest, SavedExportedAndPrintedTextHasNoPieceBreaks) {
    // Each output written once with pieces and once without must be the same file.
    struct Case {
        const char* item;
        const char* file;
    } cases[] = {{"SaveAs", "saved.txt"}, {"HTML3", "page.html"}, {"RTF1", "page.rtf"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        std::string files[2];
        for (int i = 0; i < 2; ++i) {
            editor()->SetPieceLimit(i == 0 ? kPieces : kNoPieces);
            editor()->LoadDocument(bq::DocumentToEditor(Sample()));
            const QString path = Path(QString::number(i) + QString::fromLatin1(c.file));
            script().AnswerPath(path);
            Click(c.item);
            files[i] = ReadFile(path);
            EXPECT_TRUE(script().QueueEmpty());
        }
        // Two empty files would be equal as well, so one must be known to hold something.
        EXPECT_FALSE(files[0].empty());
        EXPECT_EQ(files[0], files[1]);
    }
    EXPECT_EQ(ReadFile(Path("0saved.txt")), Sample() + "\r\n") << "the bytes saved are the document's own";

    // Printing lays pieces out as the lines they are on screen; the characters printed
    // are the same and none of the piece breaks shows.
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        GTEST_SKIP() << "poppler-utils is not installed: the printed text was not read back";
    QString printed[2];
    for (int i = 0; i < 2; ++i) {
        editor()->SetPieceLimit(i == 0 ? kPieces : kNoPieces);
        editor()->LoadDocument(bq::DocumentToEditor(Sample()));
        const QString pdf = Path(QString::number(i) + QStringLiteral("out.pdf"));
        // Turns the printout into a PDF that can be read back; the path is captured by value for
        // the callback.
        script().AnswerPrinter([pdf](QPrinter& p) {
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(pdf);
        });
        Click("Print");
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        ASSERT_TRUE(p.waitForFinished(30000));
        // Pieces print as separate lines, so the line ends differ between the two runs; with white
        // space removed, the order of the other characters is what gets compared.
        printed[i] = QString::fromUtf8(p.readAllStandardOutput()).remove(QRegularExpression(QStringLiteral("\\s")));
    }
    EXPECT_TRUE(printed[1].contains(QStringLiteral("word8</b>")));
    EXPECT_EQ(printed[0], printed[1]);
}

TEST_F(LongLineCommandsTest, PluginsGetAndWriteWholeLines) {
    // EditLine gets each real line whole; EditText gets and writes the whole text.
    const QStringList plugins = {QStringLiteral(BRISQUILL_TEST_PLUGINS "/EditLineExample.so"),
                                 QStringLiteral(BRISQUILL_BUILD_DIR "/bin/Plugins/SortLines.so")};
    RestartWithPlugins(plugins);
    // Separators and the item N104 are passed over; two items must remain, or a plugin that failed
    // to load would go untested.
    std::vector<QAction*> items;
    for (QAction* a : form()->Menu(QStringLiteral("PluginsMnu"))->actions())
        if (!a->isSeparator() && a->objectName() != QLatin1String("N104")) items.push_back(a);
    ASSERT_EQ(items.size(), 2u);
    for (QAction* item : items) {
        SCOPED_TRACE(item->text().toStdString());
        Compare([this] { editor()->PutCaret({3, 40}); }, [item] { item->trigger(); });
    }
}

// Typing, caret moves and saving in a document of several megabytes, in the
// real window, with the split view off and on: only the resulting text is
// checked here (how long it takes is measured in bench/).
#include "GuiFixture.h"

#include "core/codec/Cp1251.h"

#include <QApplication>
#include <QKeyEvent>
#include <QtTest/QTest>

namespace {

using bqtest::GuiTest;

class LargeDocumentTest : public GuiTest {
protected:
    // Letters as the keyboard delivers them (QTest's helpers know ASCII only).
    void TypeKeys(const QString& text) {
        for (QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QString(c));
            QApplication::sendEvent(editor(), &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QString(c));
            QApplication::sendEvent(editor(), &release);
        }
    }
    // About 8 MB of Russian and Latin lines in Windows-1251, CR LF breaks.
    static std::string Fixture() {
        const std::string line = bq::Utf8ToCp1251("Строка номер, что стоит в файле; line text 0123456789\r\n");
        std::string t;
        while (t.size() < (8u << 20)) t += line;
        return t;
    }
};

TEST_F(LargeDocumentTest, TypingInTheMiddleChangesOnlyWhatIsTyped) {
    const std::string original = Fixture();
    const QString path = WriteFile(QStringLiteral("big.txt"), original);
    doc().OpenFile(path);
    const int lines = editor()->LineCount();
    ASSERT_GT(lines, 100000);

    for (bool split : {false, true}) {
        SCOPED_TRACE(split ? "split view" : "single view");
        if (split) Click("SplitBtn");
        const int line = lines / 2 + (split ? 1 : 0);
        editor()->PutCaret({line, 6});
        TypeKeys(QStringLiteral("вот"));
        QTest::keyClick(editor(), Qt::Key_Backspace);
        QTest::keyClick(editor(), Qt::Key_Right);
        QTest::keyClick(editor(), Qt::Key_Right, Qt::ShiftModifier);
        TypeKeys(QStringLiteral("!"));
        QApplication::processEvents();
        const std::string expected = bq::Utf8ToCp1251("Строкаво !омер, что стоит в файле; line text 0123456789");
        EXPECT_EQ(editor()->GetLine(line), expected);
        EXPECT_EQ(editor()->LineCount(), lines);
        EXPECT_TRUE(editor()->Modified());
        EXPECT_EQ(form()->PanelText(0).simplified(), QStringLiteral("Строка %1 Позиция %2").arg(line + 1).arg(11));
        if (split) {
            EXPECT_EQ(form()->CompText->GetLine(line), expected) << "the second view follows";
        }
    }

    Click("Save");
    std::string saved = ReadFile(path);
    ASSERT_EQ(saved.size(), original.size() + 2 * 2); // two lines, each two letters longer
    const std::size_t lineLength = original.find("\r\n") + 2;
    for (int line : {lines / 2, lines / 2 + 1})
        saved.replace(static_cast<std::size_t>(line) * lineLength, lineLength + 2,
                      original.substr(static_cast<std::size_t>(line) * lineLength, lineLength));
    EXPECT_TRUE(saved == original) << "nothing else changed";
}

// A selection of megabytes replaced by a longer and by a shorter text: written
// piece by piece in place, and one undo step takes each back.
TEST_F(LargeDocumentTest, ReplacingALargeSelectionKeepsTheRestAndUndoesInOneStep) {
    const std::string original = Fixture();
    const QString path = WriteFile(QStringLiteral("big.txt"), original);
    doc().OpenFile(path);
    const std::size_t lineLength = original.find("\r\n") + 2;
    const int first = 1000, last = 60000; // about 3.7 MB of lines
    const std::size_t from = first * lineLength, to = (last + 1) * lineLength - 2;
    for (const std::string& replacement : {std::string(5u << 20, 'x') + "\r\n\xfd", std::string("short")}) {
        SCOPED_TRACE(replacement.size());
        editor()->Select({first, 0}, {last, static_cast<int>(lineLength)}); // to the end of line `last`
        editor()->ReplaceSelection(replacement);
        std::string expected = original;
        expected.replace(from, to - from, replacement);
        EXPECT_TRUE(editor()->WholeText() == expected);
        editor()->Undo();
        EXPECT_TRUE(editor()->WholeText() == original) << "one undo step";
    }
}

// A file of 16 MB or more shows progress while it is read; "Отмена" leaves the
// document that was open as it was. A large plain text is held without style
// storage, and highlighting moves it to a document with it, text unchanged.
TEST_F(LargeDocumentTest, ALargeFileShowsProgressAndAStoppedOpenChangesNothing) {
    const QString small = WriteFile(QStringLiteral("small.txt"), bq::Utf8ToCp1251("первый\r\nфайл\r\n"));
    doc().OpenFile(small);
    std::string big;
    for (const std::string piece = Fixture(); big.size() < (17u << 20);) big += piece;
    big += bq::Utf8ToCp1251("последняя строка без перевода");
    const QString path = WriteFile(QStringLiteral("big.txt"), big);

    script().cancelProgressAtStep = 3;
    doc().OpenFile(path);
    ASSERT_EQ(script().shown.size(), 1u);
    EXPECT_EQ(script().shown[0].type, bq::ShownDialog::Progress);
    EXPECT_EQ(script().shown[0].prompt, QStringLiteral("Открытие файла..."));
    EXPECT_EQ(editor()->WholeText(), bq::Utf8ToCp1251("первый\r\nфайл\r\n"));
    EXPECT_EQ(doc().FileName(), small);
    EXPECT_FALSE(editor()->Modified());
    EXPECT_TRUE(editor()->HasStyleStorage());

    script().shown.clear();
    script().cancelProgressAtStep = 0;
    doc().OpenFile(path);
    ASSERT_EQ(script().shown.size(), 1u);
    EXPECT_GE(script().progressSteps.back(), 17);
    EXPECT_EQ(doc().FileName(), path);
    EXPECT_FALSE(editor()->HasStyleStorage());
    EXPECT_TRUE(editor()->DocumentBytes() == big + "\r\n") << "every line, the last too, ends with CR LF";

    editor()->PutCaret({3, 4});
    Click("HTML2");
    EXPECT_TRUE(editor()->HasStyleStorage());
    EXPECT_FALSE(editor()->Modified());
    EXPECT_EQ(editor()->Caret(), (bq::TextEditor::CaretPlace{3, 4}));
    EXPECT_TRUE(editor()->DocumentBytes() == big + "\r\n");

    Click("Save");
    EXPECT_TRUE(ReadFile(path) == big + "\r\n");
}

} // namespace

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

} // namespace

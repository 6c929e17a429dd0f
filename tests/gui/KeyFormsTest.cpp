// The key windows of "&Зашифровать текст" and "&Расшифровать текст": their look,
// the commands run through them, and the key's short life.
#include "GuiFixture.h"

#include "core/formats/DocumentText.h"

#include "lettertools/CodeForm.h"
#include "lettertools/DecodeForm.h"
#include "core/codec/Cp1251.h"

#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include "support/Cp1251Text.h"

using namespace bqtest;

namespace {
using bqtest::U;
using bqtest::W;
// Types text key by key, Cyrillic included (QTest's own typing knows ASCII only).
void TypeInto(QWidget* w, const QString& text) {
    for (QChar ch : text) {
        // The line edit inserts the text an event carries, so Key_unknown serves for these
        // letters. sendEvent delivers at once, so each character is handled before the next is
        // sent.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &release);
    }
}
} // namespace

// A key command does not return from Click until its window is closed, so RunKeyWindow types from
// a timer and hands back what it saw. SetText clears the modified flag, so that a later Modified()
// tells what the command did.
class KeyFormsTest : public GuiTest {
protected:
    void SetText(const std::string& cp1251) {
        editor()->LoadDocument(bq::DocumentToEditor(cp1251)); // as opened: nothing to undo
        editor()->SetModified(false);
    }
    std::string Text() const { return editor()->WholeText(); }

    // What the user saw when the window came up.
    struct Seen {
        bool shown = false, modal = false;
        // This start value separates a window that never came up from one whose box was empty.
        QString boxOnOpen = QStringLiteral("<never>");
        QString typed;
    };
    // Clicks the menu item and, once its window is up, types the key and
    // presses "Готово" (Enter in the key box) or "Отмена".
    Seen RunKeyWindow(const char* item, bq::TKeyForm* w, const QString& key, bool ok, bool enter = false) {
        Seen seen;
        // The timer is set before the click and fires while Click is still waiting on the window.
        // The function must close the window on each path, or Click would not return; until then
        // seen, held by reference, stays alive.
        QTimer::singleShot(0, w, [&] {
            seen.shown = w->isVisible();
            seen.modal = w->isModal();
            seen.boxOnOpen = w->Edit1->text();
            TypeInto(w->Edit1, key);
            seen.typed = w->Edit1->text();
            if (!ok)
                w->CancelBtn->click();
            else if (enter)
                QTest::keyClick(w->Edit1, Qt::Key_Return);
            else
                w->OkBtn->click();
        });
        Click(item);
        EXPECT_FALSE(w->isVisible()) << "closed again";
        EXPECT_TRUE(w->Edit1->text().isEmpty()) << "the key box is emptied when the window closes";
        EXPECT_FALSE(w->Edit1->isUndoAvailable()) << "and keeps no undo copy of the key";
        return seen;
    }
};

TEST_F(KeyFormsTest, WindowsLookAsDesigned) {
    struct Case {
        bq::TKeyForm* w;
        const char *name, *caption, *explanation;
    } cases[] = {
        {bq::CodeForm, "CodeForm", "Text coding",
         "Введите ключ и запомните его, т.к. при расшифровке он вам понадобится!"},
        {bq::DecodeForm, "DecodeForm", "Text decoding",
         "Для успешной расшифровки текста вы должны ввести ключ, который вводили при зашифровке. Если вы "
         "введете неверный ключ, то зашифрованные данные больше не восстановятся!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.w, nullptr);
        EXPECT_EQ(c.w->objectName(), c.name);
        // The window has to be a descendant of the main form, since findChild looks nowhere else.
        EXPECT_EQ(form()->findChild<bq::TKeyForm*>(c.name), c.w);
        EXPECT_EQ(c.w->windowTitle(), c.caption);
        EXPECT_EQ(c.w->Label1->text(), QString::fromUtf8(c.explanation));
        EXPECT_TRUE(c.w->Label1->wordWrap());
        EXPECT_EQ(c.w->Label2->text(), QStringLiteral("Введите ключ:"));
        EXPECT_TRUE(c.w->Label2->font().bold());
        EXPECT_EQ(c.w->OkBtn->text(), QStringLiteral("Готово"));
        EXPECT_EQ(c.w->CancelBtn->text(), QStringLiteral("Отмена"));
        EXPECT_EQ(c.w->Edit1->echoMode(), QLineEdit::Password);
        EXPECT_EQ(c.w->Edit1->palette().color(QPalette::Base), QColor(0xFF, 0xFF, 0xEF));
        EXPECT_TRUE(c.w->windowFlags() & Qt::WindowStaysOnTopHint);
        // Qt::Tool is made of several bits, so the masked value is compared with the whole of it;
        // a plain test would also pass for a window sharing one bit.
        EXPECT_EQ(c.w->windowFlags() & Qt::Tool, Qt::Tool);
    }
}

TEST_F(KeyFormsTest, EncryptThenDecryptRestoresTheTextAndSetsTheFlagsAsDesigned) {
    const std::string plain = W("Первая строка\r\nвторая, с ёжиком\r\n\r\nend");
    SetText(plain);
    const Seen enc = RunKeyWindow("N32", bq::CodeForm, QStringLiteral("ключ k"), true);
    EXPECT_TRUE(enc.shown);
    EXPECT_TRUE(enc.modal);
    EXPECT_EQ(enc.boxOnOpen, "");
    EXPECT_EQ(enc.typed, QStringLiteral("ключ k"));
    const std::string cipher = Text();
    // The editor ends the text with a two-byte line break, which is encrypted too, and the result
    // gets a break of its own: a text of 1 byte makes 2 * 3 + 2 = 8 characters.
    EXPECT_EQ(cipher.size(), 2 * (plain.size() + 2) + 2) << "two digits a byte, one line";
    // The first character that is no lower-case hexadecimal digit is the CR of the closing break,
    // so no break stands among the digits.
    EXPECT_EQ(cipher.find_first_not_of("0123456789abcdef"), cipher.size() - 2);
    EXPECT_TRUE(editor()->Modified()) << "encryption marks the document";
    EXPECT_TRUE(editor()->CanUndo()) << "one step takes it back";

    // Encryption has set the flag; clearing it lets the test see whether decryption sets it again.
    editor()->SetModified(false);
    const Seen dec = RunKeyWindow("N33", bq::DecodeForm, QStringLiteral("ключ k"), true, /*enter=*/true);
    EXPECT_TRUE(dec.shown);
    EXPECT_EQ(Text(), plain + "\r\n");
    EXPECT_FALSE(editor()->Modified()) << "decryption leaves the flag as it was";

    // The opposite start: a flag already set must survive a decryption. The text is no longer
    // cipher here, and what becomes of it is not checked.
    editor()->SetModified(true);
    RunKeyWindow("N33", bq::DecodeForm, "", true);
    EXPECT_TRUE(editor()->Modified());
    EXPECT_TRUE(script().shown.empty()) << "nothing is ever reported";
}

TEST_F(KeyFormsTest, EmptyKeyGivesAPlainHexDump) {
    SetText("A");
    RunKeyWindow("N32", bq::CodeForm, "", true);
    // With no key the bytes pass unchanged into hexadecimal: A is 41, and the line break is 0d and
    // 0a.
    EXPECT_EQ(Text(), "410d0a\r\n");

    struct Case {
        const char *cipher, *plain;
    } cases[] = {
        {"410D0A", "A\r\n"}, // upper-case digits
        {"410d0", "A\r\n"},  // the last single digit is ignored; the CR ends the line
        {"zz41", " A\r\n"},  // not hexadecimal: a blank
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cipher);
        SetText(c.cipher);
        RunKeyWindow("N33", bq::DecodeForm, "", true);
        // The loaded cipher also ends with a line break, which must not be decoded as a further
        // blank.
        EXPECT_EQ(Text(), c.plain);
    }
}

TEST_F(KeyFormsTest, WrongKeyGivesOtherBytesWithoutWarning) {
    SetText("secret");
    RunKeyWindow("N32", bq::CodeForm, "right", true);
    RunKeyWindow("N33", bq::DecodeForm, "wrong", true);
    EXPECT_NE(Text(), "secret\r\n");
    EXPECT_TRUE(script().shown.empty());
}

TEST_F(KeyFormsTest, CancelChangesNothingAndTheNextOpeningStartsEmpty) {
    const std::string text = W("текст\r\n");
    for (auto [item, window] : {std::pair<const char*, bq::TKeyForm*>{"N32", bq::CodeForm},
                                std::pair<const char*, bq::TKeyForm*>{"N33", bq::DecodeForm}}) {
        SCOPED_TRACE(item);
        SetText(text);
        // A caret away from the start would give away a text that was replaced by an equal one
        // with the caret reset.
        editor()->PutCaret({0, 3});
        RunKeyWindow(item, window, QStringLiteral("typed then abandoned"), false);
        EXPECT_EQ(Text(), text);
        EXPECT_FALSE(editor()->Modified());
        EXPECT_EQ(editor()->Caret().column, 3);
        const Seen again = RunKeyWindow(item, window, "", false);
        EXPECT_EQ(again.boxOnOpen, "");
    }
}

TEST_F(KeyFormsTest, TheKeyIsNeverWrittenToAnyFile) {
    // The key is pure ASCII, so its bytes are the same in cp1251, Latin-1 and UTF-8, and one
    // search covers all three.
    const QString key = QStringLiteral("UniqueKey7291");
    SetText("abc");
    RunKeyWindow("N32", bq::CodeForm, key, true);
    RunKeyWindow("N33", bq::DecodeForm, key, true);
    Stop(); // closing writes every store there is
    const QStringList roots{Home(), QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME"))};
    for (const QString& root : roots) {
        QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
            EXPECT_FALSE(f.readAll().contains(key.toLatin1())) << f.fileName().toStdString();
        }
    }
    // Leaves an editor running again, as the test found it.
    Start();
}

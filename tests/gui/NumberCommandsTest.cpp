// The number commands of the Text menu through their menu items: words for the
// selected digits, money amounts read with the regional decimal separator, and
// the US digit grouping.
#include "GuiFixture.h"

#include "core/codec/Cp1251.h"
#include "core/numwords/LocaleDecimalSeparator.h"
#include "numwords/NumberCommands.h"
#include "platform/Codec.h"

#include <QLocale>
#include "support/Cp1251Text.h"

using namespace bqtest;
using bq::ShownDialog;

namespace {
using bqtest::U;
using bqtest::W;
} // namespace

// Puts text into the editor, selects it, runs a number command through its menu item and compares
// what the document holds afterwards. Run serves the cases where the selection is replaced,
// ExpectRefused those where an error box appears and the text must stay as it was. The money
// commands read the default QLocale, which is shared by the whole process, so a test sets it
// before running an item and the fixture puts the old one back. The locale table test at the end
// needs no window and compares two sources of decimal separators.
class NumberCommandsTest : public GuiTest {
protected:
    void SetUp() override {
        // QLocale() copies the current default. Taking it before the base SetUp means that a
        // change made while the window starts is undone as well.
        oldLocale_ = QLocale();
        GuiTest::SetUp();
    }
    void TearDown() override {
        // The window is taken down first, still under the locale the test ran with.
        GuiTest::TearDown();
        QLocale::setDefault(oldLocale_);
    }
    // Selects the whole one-line text, runs the item, returns the text without its final break.
    std::string Run(const char* item, const std::string& selection) {
        // Type replaces the whole text, so consecutive calls do not see each other's results.
        Type(selection);
        editor()->SelectAll();
        Click(item);
        std::string t = editor()->WholeText();
        // Cuts the final "\r\n". The size check keeps the unsigned subtraction from wrapping round
        // on a shorter text.
        if (t.size() >= 2) t.resize(t.size() - 2);
        return t;
    }
    void ExpectRefused(const char* item, const std::string& selection, const QString& message) {
        SCOPED_TRACE(item);
        Type(selection);
        // Typing marks the document modified. Clearing the flag here lets the last check notice
        // any edit by the refused command.
        editor()->SetModified(false);
        editor()->SelectAll();
        const size_t before = script().shown.size();
        Click(item);
        // A failure here leaves only this helper, so the caller's loop goes on with its next
        // value.
        ASSERT_EQ(script().shown.size(), before + 1) << selection;
        const bq::MessageRequest& m = script().shown.back().message;
        EXPECT_EQ(m.text, message);
        EXPECT_EQ(m.kind, bq::BoxKind::Error);
        EXPECT_EQ(m.icon, bq::BoxIcon::Error);
        EXPECT_EQ(m.buttons, bq::Ok);
        EXPECT_EQ(editor()->WholeText(), selection + "\r\n");
        EXPECT_FALSE(editor()->Modified());
    }

private:
    QLocale oldLocale_;
};

TEST_F(NumberCommandsTest, IntWordWritesTheSelectedDigitsInWords) {
    // Twenty-one digits, seven groups of three, is the longest number accepted; that is beyond 64
    // bits. With twenty-two the words "Value is too large" replace the selection as ordinary text,
    // and no box is shown. Thousands are feminine in Russian, hence "одна тысяча" and "две
    // тысячи".
    struct Case {
        const char* digits;
        const char* words;
    } cases[] = {
        {"1234567", "один миллион двести тридцать четыре тысячи пятьсот шестьдесят семь"},
        {"0000000", "ноль"},
        {"21000", "двадцать одна тысяча"},
        {"1002000", "один миллион две тысячи"},
        {"999999999999999999999",
         "девятьсот девяносто девять квинтиллионов девятьсот девяносто девять квадриллионов девятьсот "
         "девяносто девять триллионов девятьсот девяносто девять миллиардов девятьсот девяносто девять "
         "миллионов девятьсот девяносто девять тысяч девятьсот девяносто девять"},
        {"1234567890123456789012", "Value is too large"},
        {"a sentence of thirty letters..", "Value is too large"}, // length is tested before the characters
    };
    for (const Case& c : cases)
        EXPECT_EQ(Run("IntWord", c.digits), W(c.words)) << c.digits;
    EXPECT_TRUE(script().shown.empty());
}

TEST_F(NumberCommandsTest, IntWordIsOneUndoableStepAndInsertsZeroWithoutSelection) {
    Type("12");
    editor()->SetModified(false);
    editor()->SelectAll();
    Click("IntWord");
    EXPECT_EQ(editor()->WholeText(), W("двенадцать\r\n"));
    EXPECT_TRUE(editor()->Modified());
    // A single undo must bring the digits back, so removing the selection and inserting the words
    // have to form one step.
    editor()->Undo();
    EXPECT_EQ(editor()->WholeText(), "12\r\n");

    // Nothing selected: the words of zero go in at the caret.
    Type("ab");
    editor()->PutCaret({0, 1});
    Click("IntWord");
    EXPECT_EQ(editor()->WholeText(), W("aнольb\r\n"));
    editor()->InsertAtCaret("|"); // the caret stands after the words
    EXPECT_EQ(editor()->WholeText(), W("aноль|b\r\n"));
}

TEST_F(NumberCommandsTest, IntWordRefusesAnythingButDigits) {
    for (const char* bad : {"12a", "-5", "1 2", "3,5"})
        ExpectRefused(
            "IntWord", bad,
            QStringLiteral("\"%1\" is not valid integer value!\nTry again").arg(QString::fromLatin1(bad)));
    // A line break inside the selection is refused too, and shown as selected.
    Type("1\r\n2");
    editor()->SelectAll();
    Click("IntWord");
    // SelectAll stops short of the document's final break, so the message quotes "1\r\n2" with
    // only the inner one.
    EXPECT_EQ(script().shown.back().message.text, "\"1\r\n2\" is not valid integer value!\nTry again");
    EXPECT_EQ(editor()->WholeText(), "1\r\n2\r\n");
}

TEST_F(NumberCommandsTest, MoneyCommandsWriteAmountsWithTheRegionalSeparator) {
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    // Hundredths are rounded with halves going up: 0,125 gives 13, and 9,999 carries over into ten
    // roubles 00. They always take two digits here, as in "01 копейка". Noun forms follow the last
    // digits, with 11 to 14 apart: 11 takes "евроцентов", 112 "долларов". Surrounding spaces and
    // an exponent are accepted, so " 1e6 " is a million.
    struct Case {
        const char* item;
        const char* amount;
        const char* words;
    } cases[] = {
        {"N19", "1234,56", "Одна тысяча двести тридцать четыре рубля 56 копеек."},
        {"N39", "21", "Двадцать один доллар 00 центов."},
        {"eur1", "11,11", "Одиннадцать евро 11 евроцентов."},
        {"N19", "2,01", "Два рубля 01 копейка."},
        {"N19", "0,125", "Ноль рублей 13 копеек."},
        {"N19", "9,999", "Десять рублей 00 копеек."},
        {"N39", "3,12", "Три доллара 12 центов."},
        {"N39", "112", "Сто двенадцать долларов 00 центов."},
        {"N39", " 1e6 ", "Один миллион долларов 00 центов."},
        {"N19", "999999999999,99",
         "Девятьсот девяносто девять миллиардов девятьсот девяносто девять миллионов девятьсот девяносто "
         "девять тысяч девятьсот девяносто девять рублей 99 копеек."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Run(c.item, c.amount), W(c.words)) << c.item << " " << c.amount;
    EXPECT_TRUE(script().shown.empty());

    // One undoable step.
    editor()->Undo();
    // The last case is still in the editor, so one undo returns the amount as typed.
    EXPECT_EQ(editor()->WholeText(), "999999999999,99\r\n");
}

TEST_F(NumberCommandsTest, MoneyCommandsRefuseOtherNotationsAndNegativeAmounts) {
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    // 1000000000000 is the first whole amount over the limit, since 999999999999,99 is accepted in
    // the test above. The point is refused because the Russian locale separates with a comma.
    for (const char* item : {"N19", "N39", "eur1"})
        for (const char* bad : {"1234.56", "-5", "12 рублей", "1,2,3", "1000000000000"})
            ExpectRefused(
                item, W(bad),
                QStringLiteral("\"%1\" is not valid floating value!\nTry again").arg(QString::fromUtf8(bad)));
}

TEST_F(NumberCommandsTest, TheSeparatorFollowsTheLocale) {
    EXPECT_EQ(bq::RegionalDecimalSeparator(QLocale(QLocale::Russian, QLocale::Russia)), ",");
    EXPECT_EQ(bq::RegionalDecimalSeparator(QLocale(QLocale::English, QLocale::UnitedStates)), ".");

    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(bq::RegionalDecimalSeparator(), ".");
    EXPECT_EQ(Run("N19", "1234.56"), W("Одна тысяча двести тридцать четыре рубля 56 копеек."));
    // The comma is not taken as a thousands separator under the US locale; the amount is refused
    // outright.
    ExpectRefused("N19", "1234,56", "\"1234,56\" is not valid floating value!\nTry again");
}

TEST_F(NumberCommandsTest, MoneyCommandsAndUsFormatDoNothingWithoutSelection) {
    Type("1234");
    editor()->SetModified(false);
    // The caret stands inside the digits to show that the number around it is not picked up.
    // IntWord differs: it inserts the word for zero when nothing is selected.
    editor()->PutCaret({0, 2});
    for (const char* item : {"N19", "N39", "eur1", "p1"}) {
        Click(item);
        EXPECT_EQ(editor()->WholeText(), "1234\r\n") << item;
        EXPECT_FALSE(editor()->Modified()) << item;
    }
    EXPECT_TRUE(script().shown.empty());
}

TEST_F(NumberCommandsTest, UsFormatGroupsTheSelectionInThrees) {
    EXPECT_EQ(Run("p1", "1234567"), "1,234,567");
    EXPECT_EQ(Run("p1", "123"), "123");
    // Groups are counted from the right over all characters: the seven of "1234.56" split into
    // "1", "234" and ".56".
    EXPECT_EQ(Run("p1", "1234.56"), "1,234,.56"); // the characters are not examined
    // Only the selected part is grouped.
    Type("sum 1234567 rub");
    // The end column is exclusive: 4 to 11 covers the seven digits.
    editor()->Select({0, 4}, {0, 11});
    Click("p1");
    EXPECT_EQ(editor()->WholeText(), "sum 1,234,567 rub\r\n");
    EXPECT_TRUE(script().shown.empty());
}

// brisquill-tool reads locale names from a table of its own (it has no Qt); the
// editor asks Qt. Both must give every locale Qt knows the same separator.
TEST(LocaleDataTest, TheToolsTableAgreesWithTheEditorsLocales) {
    int checked = 0;
    for (const QLocale& l :
         QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory)) {
        // The C locale is left out here and checked by name at the end.
        if (l.language() == QLocale::C) continue;
        const QString name = l.name();
        const std::optional<std::string> table = bq::LocaleDecimalSeparator(name.toStdString());
        ASSERT_TRUE(table.has_value()) << name.toStdString();
        // The expected value comes from a QLocale built from the name, not from l, because name()
        // leaves out the script and several locales can share one name.
        EXPECT_EQ(QString::fromStdString(*table), QLocale(name).decimalPoint()) << name.toStdString();
        // The bare language, "ru" from "ru_RU", must also resolve, to the same separator Qt gives
        // for it.
        const QString language = name.section('_', 0, 0);
        EXPECT_EQ(QString::fromStdString(bq::LocaleDecimalSeparator(language.toStdString()).value_or("?")),
                  QLocale(language).decimalPoint())
            << language.toStdString();
        ++checked;
    }
    // Guards against the loop passing merely because Qt returned few or no locales.
    EXPECT_GT(checked, 300);
    // Names with an encoding suffix or a modifier have to be understood as well. The "?" turns a
    // name missing from the table into an ordinary mismatch.
    for (const char* name : {"C", "POSIX", "C.UTF-8", "no_NO", "ru_RU.UTF-8", "sr_RS@latin"})
        EXPECT_EQ(QString::fromStdString(bq::LocaleDecimalSeparator(name).value_or("?")), QLocale(name).decimalPoint())
            << name;
}

// The formula window through the menu and its fields: Enter computes with the
// regional decimal separator, errors go to a box and keep the answer, a
// double-click on the answer appends it to the document and closes the window.
#include "GuiFixture.h"

#include "formula/FormulForm.h"

#include <QLineEdit>
#include <QLocale>
#include <QSet>
#include <QTest>

using namespace bqtest;
using bq::FormulForm;

class FormulFormTest : public GuiTest {
protected:
    void SetUp() override {
        oldLocale_ = QLocale();
        GuiTest::SetUp();
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    }
    void TearDown() override {
        GuiTest::TearDown();
        QLocale::setDefault(oldLocale_);
    }
    // Fills the fields and presses Enter in the formula field; returns the answer.
    QString Compute(const QString& formula, const QString& x = "0", const QString& y = "0",
                    const QString& z = "0") {
        FormulForm->FormulEdit->setText(formula);
        FormulForm->EditX->setText(x);
        FormulForm->EditY->setText(y);
        FormulForm->EditZ->setText(z);
        QTest::keyClick(FormulForm->FormulEdit, Qt::Key_Return);
        return FormulForm->Answer->text();
    }

private:
    QLocale oldLocale_;
};

TEST_F(FormulFormTest, MenuShowsTheWindowNonModallyWithItsFields) {
    EXPECT_FALSE(FormulForm->isVisible());
    Click("N96");
    EXPECT_TRUE(FormulForm->isVisible());
    EXPECT_FALSE(FormulForm->isModal());
    EXPECT_EQ(FormulForm->windowTitle(), QStringLiteral("Подсчет формулы"));
    EXPECT_EQ(FormulForm->objectName(), "FormulForm");
    EXPECT_TRUE(FormulForm->windowFlags() & Qt::WindowStaysOnTopHint);
    for (QLineEdit* e : {FormulForm->FormulEdit, FormulForm->EditX, FormulForm->EditY, FormulForm->EditZ,
                         FormulForm->Answer})
        EXPECT_EQ(e->text(), "0") << e->objectName().toStdString();
    // Centred on the main window.
    EXPECT_LE((FormulForm->frameGeometry().center() - form()->frameGeometry().center()).manhattanLength(),
              40);

    // Enter with every field at 0 gives 0; the fields survive hiding and showing.
    EXPECT_EQ(Compute("x+y+z+1", "1", "2", "3"), "7");
    FormulForm->close();
    Click("N96");
    EXPECT_EQ(FormulForm->FormulEdit->text(), "x+y+z+1");
    EXPECT_EQ(FormulForm->EditZ->text(), "3");
    EXPECT_EQ(FormulForm->Answer->text(), "7");
    EXPECT_TRUE(script().shown.empty());
}

TEST_F(FormulFormTest, EnterComputesWithTheRegionalSeparator) {
    Click("N96");
    struct Case {
        const char *formula, *x, *y;
        const char* answer;
    } cases[] = {
        {"0", "0", "0", "0"},
        {"1/y", "0", "2", "0,5"},    // the answer in the locale's notation
        {"x*2", "1,25", "0", "2,5"}, // and the variables too
        {"x+0.5", "1", "0", "1,5"},  // numbers in the formula always take a full stop
        {"sqrt(x^2+y^2)", "3", "4", "5"},
        {"2^3^2", "0", "0", "64"},
        {"1+2*3", "0", "0", "7"},
        {"x*-1", "5", "0", "-1"},
        {"fac5", "0", "0", "120"},
        {"1/3", "0", "0", "0,333333333333333"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Compute(c.formula, c.x, c.y), QString::fromUtf8(c.answer)) << c.formula;
    EXPECT_TRUE(script().shown.empty());

    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(Compute("1/y", "0", "2"), "0.5");
    EXPECT_EQ(Compute("x*2", "1.25"), "2.5");
}

TEST_F(FormulFormTest, ErrorsAreShownAndKeepTheAnswer) {
    Click("N96");
    ASSERT_EQ(Compute("2^10"), "1024");
    struct Case {
        const char *formula, *x;
        const char* message;
    } cases[] = {
        {"SIN(1)", "0", " ВНИМАНИЕ : НЕДЕКОДИРУЕМАЯ ФОРМУЛА "},
        {"2*1e-5", "0", " ВНИМАНИЕ : НЕДЕКОДИРУЕМАЯ ФОРМУЛА "},
        {"(-8)^(1/3)", "0", " Немогу вычислить x^y "},
        {"fac(-1)", "0", " Немогу вычислить факториал "},
        {"x", "", "'' is not a valid floating point value"},
        {"x", "1.5", "'1.5' is not a valid floating point value"}, // a full stop is not the separator here
        {"SIN(1)", "", " ВНИМАНИЕ : НЕДЕКОДИРУЕМАЯ ФОРМУЛА "},     // the formula is compiled first
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formula);
        const size_t before = script().shown.size();
        EXPECT_EQ(Compute(c.formula, c.x), "1024");
        ASSERT_EQ(script().shown.size(), before + 1);
        EXPECT_EQ(script().shown.back().message.text, QString::fromUtf8(c.message));
        EXPECT_EQ(script().shown.back().message.icon, bq::BoxIcon::Error);
        EXPECT_TRUE(FormulForm->isVisible());
    }
    // A division by zero is an error with its own message, not an answer.
    const size_t before = script().shown.size();
    EXPECT_EQ(Compute("1/x"), "1024");
    ASSERT_EQ(script().shown.size(), before + 1);
    EXPECT_FALSE(script().shown.back().message.text.isEmpty());
    // An empty variable is reported even when the formula does not use it.
    EXPECT_EQ(Compute("1", "0", ""), "1024");
    EXPECT_EQ(script().shown.back().message.text, "'' is not a valid floating point value");
}

TEST_F(FormulFormTest, RndGivesANewNumberAtEachEnter) {
    Click("N96");
    QSet<QString> seen;
    for (int i = 0; i < 5; ++i)
        seen.insert(Compute("rnd"));
    EXPECT_GT(seen.size(), 1);
}

TEST_F(FormulFormTest, DoubleClickAppendsTheAnswerAsLastLineAndCloses) {
    Type("first\r\nsecond");
    editor()->PutCaret({0, 2}); // the caret elsewhere does not matter
    editor()->SetModified(false);
    Click("N96");
    ASSERT_EQ(Compute("1/y", "0", "4"), "0,25");
    QTest::mouseDClick(FormulForm->Answer, Qt::LeftButton);
    EXPECT_EQ(editor()->WholeText(), "first\r\nsecond\r\n0,25\r\n");
    EXPECT_FALSE(FormulForm->isVisible());
    EXPECT_TRUE(editor()->Modified());

    // Into a document with no lines the answer becomes its only line.
    editor()->SetModified(false); // no question about saving
    Click("NewBtn");
    Click("N96");
    QTest::mouseDClick(FormulForm->Answer, Qt::LeftButton);
    EXPECT_EQ(editor()->WholeText(), "0,25\r\n");
}

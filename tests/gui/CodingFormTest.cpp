// The coding window: its controls, heights, and every button running the main
// menu's items. The window is shown without its modal loop and its buttons are
// pressed directly, except in the one test that opens it through the menu.
#include "GuiFixture.h"

#include "core/formats/DocumentText.h"

#include "codepages/CodepageCommands.h"
#include "codepages/CodingForm.h"
#include "core/codepages/Recode.h"

#include <QRadioButton>
#include <QTimer>
#include <QToolButton>

using namespace bqtest;
using bq::CodePage;
using bq::Coding;
using bq::Converter;
using K = bq::ConverterKind;

namespace {

std::string AllUpperBytes() {
    std::string s;
    for (int b = 0x20; b <= 0xFF; ++b) {
        s += static_cast<char>(b);
        if (b % 32 == 31) s += "\r\n";
    }
    return s;
}

} // namespace

class CodingFormTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        // Record every code page item the window clicks, in order.
        QStringList names = {QStringLiteral("Base641"), QStringLiteral("Base642")};
        for (const bq::ConverterItemEntry& e : bq::ConverterItems())
            names << e.name;
        for (const QString& n : names)
            QObject::connect(form()->Item(n), &QAction::triggered, form(), [this, n] { clicked << n; });
    }
    void Load(const std::string& text) {
        editor()->LoadDocument(bq::DocumentToEditor(text)); // as opened: nothing to undo
        editor()->SetModified(false);
    }
    void Choose(CodePage from, CodePage to) {
        Coding->Target->SetItemIndex(static_cast<int>(from));
        Coding->Source->SetItemIndex(static_cast<int>(to));
    }
    QStringList clicked;
};

TEST_F(CodingFormTest, ControlsAsDesigned) {
    EXPECT_EQ(Coding->objectName(), "Coding");
    EXPECT_EQ(Coding->windowTitle(), "Кодировать");
    EXPECT_EQ(Coding->Target->title(), "Из");
    EXPECT_EQ(Coding->Source->title(), "В");
    const QStringList pages = {"WIN1251", "DOS866", "KOI8-R", "ALT", "ISO", "MAC"};
    for (bq::TRadioGroup* g : {Coding->Target, Coding->Source}) {
        ASSERT_EQ(g->Count(), 6);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(g->Button(i)->text(), pages[i]);
    }
    EXPECT_EQ(Coding->Target->ItemIndex(), 0);
    EXPECT_EQ(Coding->Source->ItemIndex(), 1);
    EXPECT_EQ(Coding->SpeedButton1->toolTip(), "Перекодировать");
    EXPECT_EQ(Coding->SpeedButton2->toolTip(), "Перекодировать");
    EXPECT_EQ(Coding->MoreBtn->text(), "Дополнительные");
    EXPECT_EQ(Coding->LessBtn->text(), "Стандартные");
    EXPECT_TRUE(Coding->MoreBtn->font().bold());
    EXPECT_EQ(Coding->GroupBox1->title(), "ANSI");
    EXPECT_EQ(Coding->GroupBox2->title(), "Base64");
    EXPECT_EQ(Coding->SpeedButton3->text(), "Кодировать");
    EXPECT_EQ(Coding->SpeedButton4->text(), "Декодировать");
    const std::pair<QRadioButton*, const char*> ansi[] = {
        {Coding->RadioButton10, "ANSI - KOI"}, {Coding->RadioButton11, "KOI - ANSI"},
        {Coding->RadioButton20, "ANSI - IBM"}, {Coding->RadioButton21, "IBM - ANSI"},
        {Coding->RadioButton30, "ANSI - MAC"}, {Coding->RadioButton31, "MAC - ANSI"},
        {Coding->RadioButton40, "ANSI - ISO"}, {Coding->RadioButton41, "ISO - ANSI"},
    };
    for (const auto& [button, caption] : ansi) {
        EXPECT_EQ(button->text(), caption);
        EXPECT_EQ(button->parentWidget(), Coding->GroupBox1);
    }
    EXPECT_TRUE(Coding->RadioButton10->isChecked());
}

TEST_F(CodingFormTest, HeightsMoreLessAndEveryShowStartsStandard) {
    auto standard = [] {
        EXPECT_EQ(Coding->height(), 200);
        EXPECT_TRUE(Coding->MoreBtn->isVisible());
        EXPECT_FALSE(Coding->LessBtn->isVisible());
        // The lower groups lie below the window's edge.
        EXPECT_GE(Coding->GroupBox1->geometry().top(), Coding->height());
        EXPECT_GE(Coding->GroupBox2->geometry().top(), Coding->height());
    };
    Coding->show();
    standard();
    Coding->MoreBtn->click();
    EXPECT_EQ(Coding->height(), 359);
    EXPECT_FALSE(Coding->MoreBtn->isVisible());
    EXPECT_TRUE(Coding->LessBtn->isVisible());
    EXPECT_LE(Coding->GroupBox2->geometry().bottom(), Coding->height());
    Coding->LessBtn->click();
    standard();

    // Closed while extended, with other choices: the next showing is standard again,
    // and the choices are kept.
    Coding->MoreBtn->click();
    Choose(CodePage::Iso, CodePage::Mac);
    Coding->RadioButton31->setChecked(true);
    Coding->close();
    Coding->show();
    standard();
    EXPECT_EQ(Coding->Target->ItemIndex(), static_cast<int>(CodePage::Iso));
    EXPECT_EQ(Coding->Source->ItemIndex(), static_cast<int>(CodePage::Mac));
    EXPECT_TRUE(Coding->RadioButton31->isChecked());
}

TEST_F(CodingFormTest, EveryPairOfPagesConvertsTheWholeTextAndCloses) {
    const std::string text = AllUpperBytes();
    for (int from = 0; from < bq::kCodePageCount; ++from)
        for (int to = 0; to < bq::kCodePageCount; ++to) {
            const auto f = static_cast<CodePage>(from), t = static_cast<CodePage>(to);
            SCOPED_TRACE(std::string(bq::CodePageName(f)) + " -> " + bq::CodePageName(t));
            Load(text);
            editor()->Select({1, 0}, {1, 4});
            Coding->show();
            Choose(f, t);
            Coding->SpeedButton1->click();
            EXPECT_EQ(editor()->WholeText(), bq::RecodePage(text, f, t));
            // The same page does nothing and keeps the window; every other choice closes it.
            EXPECT_EQ(Coding->isVisible(), from == to);
            EXPECT_FALSE(editor()->Modified());
            EXPECT_EQ(editor()->CanUndo(), editor()->WholeText() != text) << "one step for a change";
            Coding->close();
        }
}

TEST_F(CodingFormTest, TwoStepPairsClickTheMenuItemsInTurn) {
    // CP866 letters а..п (A0-AF), р..я (E0-EF) to Windows-1251, then to Mac: а-ю on E0-FE, я on DF.
    std::string dosSmall, macSmall;
    for (int b = 0xA0; b <= 0xAF; ++b)
        dosSmall += static_cast<char>(b);
    for (int b = 0xE0; b <= 0xEF; ++b)
        dosSmall += static_cast<char>(b);
    for (int b = 0xE0; b <= 0xFE; ++b)
        macSmall += static_cast<char>(b);
    macSmall += '\xDF';
    Load(dosSmall + "\r\n");
    Coding->show();
    Choose(CodePage::Dos866, CodePage::Mac);
    Coding->SpeedButton1->click();
    EXPECT_EQ(editor()->WholeText(), macSmall + "\r\n");
    EXPECT_EQ(clicked, QStringList({"Cp866ToWin", "AnsiToMac"}));

    // MAC to DOS866: the letter step leaves Mac Ё and ё (DD, DE) where they are, so
    // they never become CP866 Ё and ё (F0, F1); А and я do move.
    clicked.clear();
    Load("\x80\xDF\xDD\xDE\r\n");
    Coding->show();
    Choose(CodePage::Mac, CodePage::Dos866);
    Coding->SpeedButton1->click();
    EXPECT_EQ(clicked, QStringList({"Letters16", "WinToCp866"}));
    const std::string out = editor()->WholeText();
    ASSERT_EQ(out.size(), 6u);
    EXPECT_EQ(out.substr(0, 2), "\x80\xEF");
    EXPECT_EQ(out.substr(2, 2), bq::Convert("\xDD\xDE", {K::WinToCp866}));
    EXPECT_NE(out.substr(2, 2), "\xF0\xF1");

    // DOS866 to ALT: the pages hold the letters at the same bytes; nothing runs, the window closes.
    clicked.clear();
    Load("\x80\xA0\xE0\xF0\r\n");
    Coding->show();
    Choose(CodePage::Dos866, CodePage::Alt);
    Coding->SpeedButton1->click();
    EXPECT_EQ(editor()->WholeText(), "\x80\xA0\xE0\xF0\r\n");
    EXPECT_TRUE(clicked.isEmpty());
    EXPECT_FALSE(Coding->isVisible());

    // DOS866 to ISO has no menu item: the window converts directly, in the same mode.
    Load("\x80\xF1\xC4\r\n");
    Coding->show();
    Choose(CodePage::Dos866, CodePage::Iso);
    Coding->SpeedButton1->click();
    EXPECT_EQ(editor()->WholeText(), bq::Convert("\x80\xF1\xC4\r\n", {K::Cp866ToIso}));
    EXPECT_EQ(editor()->WholeText().substr(0, 2), "\xB0\xF1");
    EXPECT_TRUE(clicked.isEmpty());
    editor()->Undo();
    EXPECT_EQ(editor()->WholeText(), "\x80\xF1\xC4\r\n");
}

TEST_F(CodingFormTest, AnsiAndBase64ButtonsClickTheirItemsAndClose) {
    const std::string text = AllUpperBytes();
    const struct {
        QRadioButton* button;
        const char* item;
        K kind;
    } cases[] = {
        {Coding->RadioButton10, "AnsiToKoi", K::AnsiToKoi},
        {Coding->RadioButton11, "KoiToAnsi", K::KoiToAnsi},
        {Coding->RadioButton20, "AnsiToIbm", K::AnsiToIbm},
        {Coding->RadioButton21, "IbmToAnsi", K::IbmToAnsi},
        {Coding->RadioButton30, "AnsiToMac", K::AnsiToMac},
        {Coding->RadioButton31, "MacToAnsi", K::MacToAnsi},
        {Coding->RadioButton40, "AnsiToIso", K::AnsiToIso},
        {Coding->RadioButton41, "IsoToAnsi", K::IsoToAnsi},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        clicked.clear();
        Load(text);
        Coding->show();
        Coding->MoreBtn->click();
        c.button->setChecked(true);
        Coding->SpeedButton2->click();
        EXPECT_EQ(clicked, QStringList({c.item}));
        EXPECT_EQ(editor()->WholeText(), bq::Convert(text, {c.kind}));
        EXPECT_FALSE(Coding->isVisible());
    }

    for (const auto& [button, item] :
         {std::pair{Coding->SpeedButton3, "Base641"}, {Coding->SpeedButton4, "Base642"}}) {
        SCOPED_TRACE(item);
        clicked.clear();
        Coding->show();
        Coding->MoreBtn->click();
        button->click();
        EXPECT_EQ(clicked, QStringList({item}));
        EXPECT_FALSE(Coding->isVisible());
    }
}

TEST_F(CodingFormTest, MenuItemOpensTheWindowModallyAtStandardHeight) {
    Load("\xCF\xF0\xE8\xE2\xE5\xF2\r\n");
    Coding->show();
    Coding->MoreBtn->click();
    Coding->close();
    bool seen = false;
    QTimer::singleShot(0, Coding, [&] {
        seen = Coding->isVisible();
        EXPECT_TRUE(Coding->isModal());
        EXPECT_EQ(Coding->height(), 200);
        // Same page on both sides: the window stays.
        Choose(CodePage::Win1251, CodePage::Win1251);
        Coding->SpeedButton1->click();
        EXPECT_TRUE(Coding->isVisible());
        Choose(CodePage::Win1251, CodePage::Koi8R);
        Coding->SpeedButton1->click();
    });
    // Never hang the run if the window failed to close itself.
    QTimer::singleShot(5000, Coding, [] { Coding->close(); });
    Click("N77");
    EXPECT_TRUE(seen);
    EXPECT_FALSE(Coding->isVisible());
    EXPECT_EQ(clicked, QStringList({"WinToKoi"}));
    EXPECT_EQ(editor()->WholeText(), "\xF0\xD2\xC9\xD7\xC5\xD4\r\n");
}

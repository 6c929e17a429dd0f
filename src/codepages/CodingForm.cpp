/*
 * Builds the modal window for recoding the main editor's text and turns its buttons into menu
 * commands. The standard part picks a source and a target page and runs the steps between them;
 * the extended part offers eight ANSI conversions and Base64. Conversions go through the existing
 * menu items where there is one, so window and menu share their handlers. Both parts exist from
 * construction, and the window's height decides how much is visible. A successful choice closes
 * the window, and each showing starts again in the standard size with the earlier radio choices
 * kept.
 */
#include "codepages/CodingForm.h"

#include "app/CommandHost.h"
#include "app/Document.h"
#include "app/TextEditor.h"
#include "codepages/CodepageCommands.h"
#include "core/codepages/Recode.h"

#include <QAction>
#include <QGridLayout>
#include <QIcon>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace bq {

// Null until the window is created, which the menu command checks before it opens it.
TCoding* Coding = nullptr;

// ---------------------------------------------------------------- radio group

TRadioGroup::TRadioGroup(const char* objectName, const QString& caption, const QStringList& items,
                         QWidget* parent)
    : QGroupBox(caption, parent) {
    setObjectName(QString::fromLatin1(objectName));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 2, 4, 4);
    layout->setSpacing(0);
    for (const QString& item : items) {
        auto* b = new QRadioButton(item, this); // siblings in one group: exclusive
        layout->addWidget(b);
        // Appended in caption order, so a position in this list is the same as the item's index in
        // the caption list.
        buttons_.append(b);
    }
}

int TRadioGroup::ItemIndex() const {
    for (int i = 0; i < buttons_.size(); ++i)
        if (buttons_[i]->isChecked()) return i;
    // No button is checked, as in a group whose index has not been set yet.
    return -1;
}

void TRadioGroup::SetItemIndex(int index) {
    // An index outside the list is ignored and the old choice stays. Checking one button unchecks
    // its siblings by itself.
    if (index >= 0 && index < buttons_.size()) buttons_[index]->setChecked(true);
}

// ---------------------------------------------------------------- window

namespace {

constexpr int kWidth = 300;

QToolButton* FlatButton(const char* name, const QString& text, bool bold, QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(text);
    b->setAutoRaise(true);
    if (bold) {
        // Changes a copy of the button's own font, so family and size stay those of the theme.
        QFont f = b->font();
        f.setBold(true);
        b->setFont(f);
    }
    return b;
}

QToolButton* PictureButton(const char* name, QWidget* parent) {
    QToolButton* b =
        FlatButton(name, QStringLiteral(">>"), false, parent); // text only when the theme has no icon
    b->setToolTip(QStringLiteral("Перекодировать"));
    b->setIcon(QIcon::fromTheme(QStringLiteral("view-refresh")));
    b->setIconSize(QSize(24, 24));
    return b;
}

} // namespace

TCoding::TCoding(QWidget* parent) : TForm("Coding", QStringLiteral("Кодировать"), parent) {
    // CustomizeWindowHint switches off the default title bar decorations, which leaves just the
    // title and the close button asked for here.
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    // The order must follow the CodePage enumeration, because SpeedButton1Click casts the chosen
    // index straight to that type. Inserting or moving a caption would silently select another
    // conversion.
    const QStringList pages = {QStringLiteral("WIN1251"), QStringLiteral("DOS866"), QStringLiteral("KOI8-R"),
                               QStringLiteral("ALT"),     QStringLiteral("ISO"),    QStringLiteral("MAC")};
    // Despite its name, this group holds the page to convert from, and Source below holds the page
    // to convert to. The defaults are therefore WIN1251 to DOS866.
    Target = new TRadioGroup("Target", QStringLiteral("Из"), pages, this);
    Target->SetItemIndex(0);
    Target->setGeometry(8, 4, 116, 158);
    Source = new TRadioGroup("Source", QStringLiteral("В"), pages, this);
    Source->SetItemIndex(1);
    Source->setGeometry(176, 4, 116, 158);
    SpeedButton1 = PictureButton("SpeedButton1", this);
    // Fits between the two groups: the left one ends at 8 + 116 = 124 and the right one starts at
    // 176, so 40 pixels from 130 leave a gap of 6 on both sides.
    SpeedButton1->setGeometry(130, 63, 40, 40);

    MoreBtn = FlatButton("MoreBtn", QStringLiteral("Дополнительные"), true, this);
    MoreBtn->setGeometry(8, 166, kWidth - 16, 28);
    LessBtn = FlatButton("LessBtn", QStringLiteral("Стандартные"), true, this);
    // Both buttons occupy the same rectangle, so exactly one of them should be visible at a time.
    LessBtn->setGeometry(MoreBtn->geometry());
    LessBtn->hide();

    GroupBox1 = new QGroupBox(QStringLiteral("ANSI"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(8, 200, kWidth - 16, 104);
    auto* grid = new QGridLayout(GroupBox1);
    grid->setContentsMargins(8, 2, 4, 4);
    grid->setSpacing(0);
    // Every button gets GroupBox1 as its parent, which makes the eight exclusive among themselves
    // and independent of the two page groups.
    auto radio = [this, grid](const char* name, const char* caption, int row, int column) {
        auto* r = new QRadioButton(QString::fromUtf8(caption), GroupBox1);
        r->setObjectName(QString::fromLatin1(name));
        grid->addWidget(r, row, column);
        return r;
    };
    RadioButton10 = radio("RadioButton10", "ANSI - KOI", 0, 0);
    RadioButton11 = radio("RadioButton11", "KOI - ANSI", 0, 1);
    RadioButton20 = radio("RadioButton20", "ANSI - IBM", 1, 0);
    RadioButton21 = radio("RadioButton21", "IBM - ANSI", 1, 1);
    RadioButton30 = radio("RadioButton30", "ANSI - MAC", 2, 0);
    RadioButton31 = radio("RadioButton31", "MAC - ANSI", 2, 1);
    RadioButton40 = radio("RadioButton40", "ANSI - ISO", 3, 0);
    RadioButton41 = radio("RadioButton41", "ISO - ANSI", 3, 1);
    // One choice is set from the start, and an exclusive group does not let the user clear it.
    RadioButton10->setChecked(true);
    SpeedButton2 = PictureButton("SpeedButton2", GroupBox1);
    SpeedButton2->setFixedSize(40, 40);
    // Placed in the third column across all four rows, so it sits centred beside the radio
    // buttons.
    grid->addWidget(SpeedButton2, 0, 2, 4, 1, Qt::AlignCenter);

    GroupBox2 = new QGroupBox(QStringLiteral("Base64"), this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    GroupBox2->setGeometry(8, 306, kWidth - 16, 48);
    auto* row = new QHBoxLayout(GroupBox2);
    row->setContentsMargins(8, 2, 8, 4);
    SpeedButton3 = FlatButton("SpeedButton3", QStringLiteral("Кодировать"), true, GroupBox2);
    SpeedButton4 = FlatButton("SpeedButton4", QStringLiteral("Декодировать"), true, GroupBox2);
    row->addWidget(SpeedButton3, 1);
    row->addWidget(SpeedButton4, 1);

    connect(SpeedButton1, &QToolButton::clicked, this,
            [this] { Guard([this] { SpeedButton1Click(); }); });
    connect(SpeedButton2, &QToolButton::clicked, this,
            [this] { Guard([this] { SpeedButton2Click(); }); });
    connect(SpeedButton3, &QToolButton::clicked, this,
            [this] { Guard([this] { SpeedButton3Click(); }); });
    connect(SpeedButton4, &QToolButton::clicked, this,
            [this] { Guard([this] { SpeedButton4Click(); }); });
    connect(MoreBtn, &QToolButton::clicked, this, &TCoding::MoreBtnClick);
    connect(LessBtn, &QToolButton::clicked, this, &TCoding::LessBtnClick);
    SetHeight(kStandardHeight);
}

void TCoding::showEvent(QShowEvent* e) {
    // Has to come before the move: the centring below uses the window's own rectangle, which must
    // already have its standard height. With a width of 300 the half is 149, so a main window
    // centred at x = 960 puts the left edge at 811.
    FormShow();
    // Centred on the main window each time.
    if (QWidget* p = parentWidget()) move(p->frameGeometry().center() - rect().center());
    TForm::showEvent(e);
}

void TCoding::SetHeight(int height) {
    // A fixed size also stops the user from dragging the window open to the hidden part.
    setFixedSize(kWidth, height);
}

void TCoding::FormShow() {
    SetHeight(kStandardHeight);
    LessBtn->hide();
    MoreBtn->show();
}

void TCoding::MoreBtnClick() {
    // The extra groups are never hidden or shown themselves; the larger height simply uncovers
    // them.
    SetHeight(kExtendedHeight);
    MoreBtn->hide();
    LessBtn->show();
}

void TCoding::LessBtnClick() {
    SetHeight(kStandardHeight);
    LessBtn->hide();
    MoreBtn->show();
}

void TCoding::SpeedButton1Click() {
    const int from = Target->ItemIndex();
    const int to = Source->ItemIndex();
    if (from < 0 || to < 0 || from == to) return; // the same page: nothing to do, the window stays
    // DOS866 to ALT has no steps: both pages keep the letters at the same bytes.
    for (const Converter c : RecodeSteps(static_cast<CodePage>(from), static_cast<CodePage>(to))) {
        // Each step works on the text the step before left in the editor, so the order of the
        // steps matters. Triggering the item runs the same handler as choosing it from the menu.
        if (QAction* item = ConverterItem(Host(), c))
            item->trigger();
        else
            ConvertWholeText(Host().Editor(), c); // Cp866ToIso has no menu item
    }
    // Reached with an empty list of steps as well, so DOS866 to ALT closes the window without
    // touching the text.
    close();
}

void TCoding::SpeedButton2Click() {
    // The strings must match the names in ConverterItems, since the menu item is found by name.
    const std::pair<QRadioButton*, const char*> choices[] = {
        {RadioButton10, "AnsiToKoi"}, {RadioButton11, "KoiToAnsi"}, {RadioButton20, "AnsiToIbm"},
        {RadioButton21, "IbmToAnsi"}, {RadioButton30, "AnsiToMac"}, {RadioButton31, "MacToAnsi"},
        {RadioButton40, "AnsiToIso"}, {RadioButton41, "IsoToAnsi"},
    };
    for (const auto& [button, item] : choices)
        if (button->isChecked()) {
            RunItemAndClose(item);
            return;
        }
    close();
}

void TCoding::SpeedButton3Click() {
    RunItemAndClose("Base641");
}

void TCoding::SpeedButton4Click() {
    RunItemAndClose("Base642");
}

void TCoding::RunItemAndClose(const char* itemName) {
    // Without such an item nothing is converted, but the window still closes.
    if (QAction* item = Host().Item(QString::fromLatin1(itemName))) item->trigger();
    close();
}

} // namespace bq

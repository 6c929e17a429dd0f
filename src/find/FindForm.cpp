/*
 * Builds the modal search window and the option groups that the replace window also uses. Build
 * creates the check boxes and direction buttons, and the form's constructor then places the two
 * groups in its grid. No search runs here: the buttons only close the window as accepted or
 * rejected, and the fields can still be read afterwards. At each showing the window is centred and
 * the search text is selected.
 */
#include "find/FindForm.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace bq {

TFindForm* FindForm = nullptr;

// Creates both groups as children of owner but adds them to no layout, so the caller must place
// Options and Direction itself. The pointers are null until this has run.
void SearchOptionControls::Build(QWidget* owner) {
    Options = new QGroupBox(QStringLiteral("Параметры"), owner);
    Options->setObjectName("GroupBox1");
    MatchCase = new QCheckBox(QStringLiteral("Учет речистра"), Options);
    MatchCase->setObjectName("MatchCase");
    WholeWord = new QCheckBox(QStringLiteral("Слово целиком"), Options);
    WholeWord->setObjectName("WholeWord");
    WholeWord->setChecked(true);
    auto* o = new QVBoxLayout(Options);
    o->setContentsMargins(6, 2, 6, 4);
    o->setSpacing(2);
    o->addWidget(MatchCase);
    o->addWidget(WholeWord);

    Direction = new QGroupBox(QStringLiteral("Направление:"), owner);
    Direction->setObjectName("Direction");
    Down = new QRadioButton(QStringLiteral("Вниз"), Direction);
    Down->setObjectName("Down");
    // Down and Up share the parent Direction, so Qt keeps them exclusive: checking one clears the
    // other.
    Down->setChecked(true);
    Up = new QRadioButton(QStringLiteral("Вверх"), Direction);
    Up->setObjectName("Up");
    auto* d = new QVBoxLayout(Direction);
    d->setContentsMargins(6, 2, 6, 4);
    d->setSpacing(2);
    d->addWidget(Down);
    d->addWidget(Up);
}

void CentreOnOwner(QWidget* w) {
    if (QWidget* owner = w->parentWidget()) {
        const QRect frame = owner->frameGeometry();
        // Half the window's size comes off the centre point: a 248 by 129 window goes 124 left and
        // 64 up from it.
        w->move(frame.center() - QPoint(w->width() / 2, w->height() / 2));
    }
}

TFindForm::TFindForm(QWidget* parent) : TForm("FindForm", QStringLiteral("Поиск"), parent) {
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);

    auto* label = new QLabel(QStringLiteral("Что ищем?"), this);
    FindText = new QLineEdit(this);
    FindText->setObjectName("FindText");
    label->setBuddy(FindText);
    controls.Build(this);
    FindBtn = new QPushButton(QStringLiteral("&Поиск"), this);
    FindBtn->setObjectName("FindBtn");
    // Enter in any control presses it, Esc closes the window as "Отмена".
    FindBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("&Отмена"), this);
    CancelBtn->setObjectName("CancelBtn");

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(8, 6, 8, 8);
    grid->setVerticalSpacing(4);
    grid->addWidget(label, 0, 0, 1, 2);
    grid->addWidget(FindText, 1, 0, 1, 2);
    grid->addWidget(controls.Options, 2, 0);
    grid->addWidget(controls.Direction, 2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(FindBtn);
    buttons->addWidget(CancelBtn);
    grid->addLayout(buttons, 3, 0, 1, 2);

    connect(FindBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    // Each side takes the larger value: a size hint of 230 by 140 gives 248 by 140.
    setFixedSize(sizeHint().expandedTo(QSize(248, 129)));
}

void TFindForm::showEvent(QShowEvent* e) {
    CentreOnOwner(this);
    TForm::showEvent(e);
    FindText->setFocus();
    // With the old text selected, typing replaces it at once.
    FindText->selectAll();
}

} // namespace bq

/*
 * Builds the modal replace window and turns its buttons into requests for a search or a
 * replacement. The click handlers change no text themselves: they emit ReplaceRequested with two
 * flags, and the receiver reads the fields from the still existing form. An empty search box sends
 * no request. Find and single replace leave the window open, while replace-all closes it.
 */
#include "find/ReplaceForm.h"

#include "app/CommandHost.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace bq {

TReplaceForm* ReplaceForm = nullptr;

TReplaceForm::TReplaceForm(QWidget* parent) : TForm("ReplaceForm", QStringLiteral("Замена"), parent) {
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);

    auto* findLabel = new QLabel(QStringLiteral("Что ищем?"), this);
    FindText = new QLineEdit(this);
    FindText->setObjectName("FindText");
    findLabel->setBuddy(FindText);
    auto* replaceLabel = new QLabel(QStringLiteral("Чем заменяем?"), this);
    ReplaceText = new QLineEdit(this);
    ReplaceText->setObjectName("ReplaceText");
    replaceLabel->setBuddy(ReplaceText);
    // Must come before the grid is filled, since controls.Options and controls.Direction are null
    // until Build creates them.
    controls.Build(this);

    FindBtn = new QPushButton(QStringLiteral("&Поиск"), this);
    FindBtn->setObjectName("FindBtn");
    // Enter in a text box therefore searches and changes nothing in the document.
    FindBtn->setDefault(true);
    ReplaceBtn = new QPushButton(QStringLiteral("&Замена"), this);
    ReplaceBtn->setObjectName("ReplaceBtn");
    CancelBtn = new QPushButton(QStringLiteral("&Отмена"), this);
    CancelBtn->setObjectName("CancelBtn");
    RepAllBtn = new QPushButton(QStringLiteral("Заменить все"), this);
    RepAllBtn->setObjectName("RepAllBtn");

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(8, 6, 8, 8);
    grid->setVerticalSpacing(4);
    grid->addWidget(findLabel, 0, 0, 1, 2);
    grid->addWidget(FindText, 1, 0, 1, 2);
    grid->addWidget(replaceLabel, 2, 0, 1, 2);
    grid->addWidget(ReplaceText, 3, 0, 1, 2);
    grid->addWidget(controls.Options, 4, 0);
    grid->addWidget(controls.Direction, 4, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(FindBtn);
    buttons->addWidget(ReplaceBtn);
    buttons->addWidget(CancelBtn);
    grid->addLayout(buttons, 5, 0, 1, 2);
    grid->addWidget(RepAllBtn, 6, 0, 1, 2);

    // The three acting buttons go through Guard, whereas Cancel is wired straight to reject.
    connect(FindBtn, &QPushButton::clicked, this, [this] { Guard([this] { FindBtnClick(); }); });
    connect(ReplaceBtn, &QPushButton::clicked, this, [this] { Guard([this] { ReplaceBtnClick(); }); });
    connect(RepAllBtn, &QPushButton::clicked, this, [this] { Guard([this] { RepAllBtnClick(); }); });
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    setFixedSize(sizeHint().expandedTo(QSize(249, 195)));
}

// The flags are (Replace, All): (false, false) asks for a plain search.
void TReplaceForm::FindBtnClick() {
    if (!FindText->text().isEmpty()) emit ReplaceRequested(false, false);
}

// (true, false) asks for one replacement.
void TReplaceForm::ReplaceBtnClick() {
    if (!FindText->text().isEmpty()) emit ReplaceRequested(true, false);
}

// (false, true) asks for replace-all; Replace stays false, so a receiver has to test All as well.
void TReplaceForm::RepAllBtnClick() {
    // Closes also when there was nothing to search for.
    if (!FindText->text().isEmpty()) emit ReplaceRequested(false, true);
    accept();
}

void TReplaceForm::showEvent(QShowEvent* e) {
    CentreOnOwner(this);
    TForm::showEvent(e);
    // Focus goes to the search box even if another field had it when the window was last closed.
    FindText->setFocus();
    FindText->selectAll();
}

} // namespace bq

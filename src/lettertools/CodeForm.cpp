/*
 * Asks for a key in a small window and rewrites the main editor's whole text with it. TKeyForm
 * builds the window and limits how long the key stays in the box, while a derived class supplies
 * the explanation and ApplyKey. OkBtnClick copies the key out, empties the box, runs ApplyKey,
 * overwrites the copy and closes the window. TCodeForm encrypts the text and marks the document
 * modified.
 */
#include "lettertools/CodeForm.h"

#include "app/CommandHost.h"
#include "app/Document.h"
#include "app/TextEditor.h"
#include "core/textops/Crypt.h"
#include "platform/Codec.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace bq {

// Has to point to a window before the encryption item is used, since N32Click calls exec() through
// it directly.
TCodeForm* CodeForm = nullptr;

namespace {

// The key box's pale yellow.
const QColor kKeyBackground(0xFF, 0xFF, 0xEF);
constexpr int kWidth = 310;

// Overwrites a copy of the key before its memory is given back.
void Wipe(std::string& s) {
    // Writes through a volatile pointer can't be dropped by the compiler as useless, which it
    // could do with plain writes to a string that is not read again.
    volatile char* p = s.data();
    for (std::size_t i = 0; i < s.size(); ++i)
        p[i] = 0;
    // clear() alone would only set the length to zero and could leave the characters in memory, so
    // it comes after the loop.
    s.clear();
}

} // namespace

// ---------------------------------------------------------------- both key windows

TKeyForm::TKeyForm(const char* objectName, const QString& caption, const QString& explanation,
                   QWidget* parent)
    : TForm(objectName, caption, parent) {
    // A small tool window that stays above the main window.
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);

    Label1 = new QLabel(explanation, this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Label1->setFixedWidth(kWidth); // the window's width: the text wraps inside it

    Label2 = new QLabel(QStringLiteral("Введите ключ:"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    QFont bold = Label2->font();
    bold.setBold(true);
    Label2->setFont(bold);

    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setEchoMode(QLineEdit::Password);
    QPalette pal = Edit1->palette();
    pal.setColor(QPalette::Base, kKeyBackground);
    Edit1->setPalette(pal);
    Label2->setBuddy(Edit1);

    OkBtn = new QPushButton(QStringLiteral("Готово"), this);
    OkBtn->setObjectName(QStringLiteral("OkBtn"));
    // Enter in the key box then works like a click on this button.
    OkBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("Отмена"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    connect(OkBtn, &QPushButton::clicked, this, &TKeyForm::OkBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TKeyForm::CancelBtnClick);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OkBtn);
    buttons->addWidget(CancelBtn);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->addWidget(Label1);
    layout->addSpacing(6);
    layout->addWidget(Label2);
    layout->addWidget(Edit1);
    layout->addSpacing(6);
    layout->addLayout(buttons);
    // The window follows the layout's size hint and can't be resized by hand; a longer explanation
    // wraps into more lines and makes it taller.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TKeyForm::OkBtnClick() {
    // The key is copied before ForgetKey, which would otherwise leave nothing to apply. The box is
    // thus already empty while the text is being rewritten.
    std::string key = FromQt(Edit1->text());
    ForgetKey();
    Guard([&] { ApplyKey(key); });
    Wipe(key);
    accept();
}

void TKeyForm::CancelBtnClick() {
    ForgetKey();
    reject();
}

void TKeyForm::ForgetKey() {
    // setText, unlike clear(), also empties the box's undo history.
    Edit1->setText(QString());
}

void TKeyForm::showEvent(QShowEvent* e) {
    ForgetKey();
    // Centred on the screen, not on the main window.
    if (QScreen* s = screen()) {
        const QRect area = s->availableGeometry();
        // With the area's centre at (960, 520) and a window of 330 by 200, the top left corner
        // goes to (795, 420).
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
    Edit1->setFocus();
    TForm::showEvent(e);
}

void TKeyForm::hideEvent(QHideEvent* e) {
    // Closing by the title bar or Escape calls neither button slot, so the box is emptied here for
    // those cases.
    ForgetKey();
    TForm::hideEvent(e);
}

// ---------------------------------------------------------------- "Text coding"

TCodeForm::TCodeForm(QWidget* parent)
    : TKeyForm("CodeForm", QStringLiteral("Text coding"),
               QStringLiteral("Введите ключ и запомните его, т.к. при расшифровке он вам понадобится!"),
               parent) {}

void TCodeForm::ApplyKey(const std::string& key) {
    TextEditor* e = Host().Editor();
    e->SetWholeText(EncryptText(key, e->WholeText()));
    // The flag is set explicitly after the write; TDecodeForm::ApplyKey does the same kind of
    // write without this step.
    e->SetModified(true);
}

} // namespace bq

/*
 * Asks for a folder, a file name and a compression level, and writes the editor's whole text to a
 * zup file. The window isn't modal, so the text and the level are read when Save is pressed, not
 * when the window opens. A failed save reports the error and leaves the window open with its boxes
 * as they were; a successful one closes it. The folder can be typed or picked, and both the button
 * and Ctrl+Insert lead to ChooseFolder.
 */
#include "zup/SaveZupForm.h"

#include "app/CommandHost.h"
#include "app/TextEditor.h"
#include "core/zup/Zup.h"
#include "platform/Dialogs.h"
#include "platform/FileNames.h"

#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace bq {

TSaveZupForm* SaveZupForm = nullptr;

namespace {

// The order matters: a caption's place here is its combo box index, and that index is what
// WriteZup receives as the level. A caption moved without its level would promise the wrong
// compression.
const char* const kLevelCaptions[kZupLevelCount] = {
    "Нет сжатия (почти мгновенно)",
    "Быстрое сжатие (быстро)",
    "Нормальное сжатие (норма)",
    "Супер сжатие (медленно)",
};

// The box is made without a parent and gets one when the window's layout takes it in. The content
// has the stretch, so the extra widget keeps its natural width.
QGroupBox* Group(const QString& caption, QWidget* content, QWidget* extra = nullptr) {
    auto* box = new QGroupBox(caption);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(6, 2, 6, 4);
    row->setSpacing(2);
    row->addWidget(content, 1);
    if (extra) row->addWidget(extra);
    return box;
}

} // namespace

TSaveZupForm::TSaveZupForm(QWidget* parent)
    : TForm("SaveZupForm", QStringLiteral("Сохранение в сжатый формат"), parent) {
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setModal(false);

    // The controls are created without parents too; the group boxes and layouts that take them in
    // make them part of the window.
    SaveDir = new QLineEdit;
    SaveDir->setObjectName("SaveDir");
    SaveDir->installEventFilter(this);
    SaveDirButton = new QToolButton;
    SaveDirButton->setObjectName("SaveDirButton");
    SaveDirButton->setText(QStringLiteral("..."));
    SaveDirButton->setToolTip(QStringLiteral("Select directory"));
    FileNameEdit = new QLineEdit;
    FileNameEdit->setObjectName("FileNameEdit");
    LevelEdit = new QComboBox;
    LevelEdit->setObjectName("LevelEdit");
    for (const char* caption : kLevelCaptions) LevelEdit->addItem(QString::fromUtf8(caption));
    LevelEdit->setCurrentIndex(kZupDefaultPosition);
    LevelEdit->setToolTip(QStringLiteral("Выбор уровня сжатия"));

    BitBtn1 = new QPushButton(QStringLiteral("Save"));
    BitBtn1->setObjectName("BitBtn1");
    // Enter in one of the text boxes therefore presses Save.
    BitBtn1->setDefault(true);
    BitBtn2 = new QPushButton(QStringLiteral("Cancel"));
    BitBtn2->setObjectName("BitBtn2");

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 6);
    layout->setSpacing(2);
    layout->addWidget(Group(QStringLiteral("Путь"), SaveDir, SaveDirButton));
    layout->addWidget(Group(QStringLiteral("Имя файла"), FileNameEdit));
    layout->addWidget(Group(QStringLiteral("Сжатие"), LevelEdit));
    layout->addStretch();
    layout->addLayout(buttons);

    connect(SaveDirButton, &QToolButton::clicked, this, [this] { Guard([this] { ChooseFolder(); }); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { Guard([this] { BitBtn1Click(); }); });
    connect(BitBtn2, &QPushButton::clicked, this, &TSaveZupForm::BitBtn2Click);

    // A fixed border; never smaller than the controls need in the current style.
    setFixedSize(sizeHint().expandedTo(QSize(258, 180)));
}

void TSaveZupForm::ShowOver(QWidget* anchor) {
    // Matches the two centres, with rect() starting at 0,0. An 800x600 anchor at 100,100 has its
    // centre at 499,399; a 258x180 window has its own at 128,89, so it moves to 371,310. With no
    // anchor the window isn't moved.
    if (anchor) move(anchor->geometry().center() - rect().center());
    show();
    raise();
    activateWindow();
}

bool TSaveZupForm::eventFilter(QObject* watched, QEvent* e) {
    if (watched == SaveDir && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Tests for Ctrl among the modifiers, so Ctrl+Shift+Insert opens the picker as well.
        if (k->key() == Qt::Key_Insert && (k->modifiers() & Qt::ControlModifier)) {
            Guard([this] { ChooseFolder(); });
            // Consumes the key, so the line edit doesn't also treat Ctrl+Insert as Copy.
            return true;
        }
    }
    return TForm::eventFilter(watched, e);
}

void TSaveZupForm::ChooseFolder() {
    QString folder = SaveDir->text();
    // The box changes only when a folder was chosen; cancelling keeps what was typed.
    if (dialogs().ChooseFolder(QStringLiteral("Select directory"), folder)) SaveDir->setText(folder);
}

void TSaveZupForm::BitBtn1Click() {
    const QString failed = QStringLiteral("Brisquill QV can not create zup arhive!");
    // No folder or no name would write nothing or a nameless hidden ".zup":
    // refuse, and keep the window open so the missing box can be filled in.
    const auto target = ZupSaveTarget(LocalFileName(SaveDir->text()),
                                      LocalFileName(FileNameEdit->text()));
    if (!target) {
        dialogs().Error(failed);
        return;
    }
    const IoResult r = WriteZup(*target, LevelEdit->currentIndex(), Host().Editor()->WholeText());
    if (!r) {
        // The error text is in the system's 8-bit encoding and has to be decoded before it joins
        // the Unicode message.
        dialogs().Error(failed + QLatin1Char('\n') + QString::fromLocal8Bit(r.error.c_str()));
        return;
    }
    close();
}

void TSaveZupForm::BitBtn2Click() { close(); }

} // namespace bq

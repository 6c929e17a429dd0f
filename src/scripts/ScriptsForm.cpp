#include "scripts/ScriptsForm.h"
#include "app/Caption.h"

#include "app/CommandHost.h"
#include "app/Document.h"
#include "core/formats/FileIO.h"
#include "platform/Dialogs.h"
#include "scripts/ScriptCommands.h"
#include "scripts/ScriptRun.h"
#include "settings/Options.h"
#include "settings/OptionsForm.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace bq {

namespace {

QPushButton* MakeButton(QWidget* parent, const char* name, const char* caption) {
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

} // namespace

ScriptsForm::ScriptsForm(CommandHost& host, ScriptCommands& commands, QWidget* parent)
    : TForm("ScriptsForm", QStringLiteral("Масро-скрипты"), parent), host_(host), commands_(commands) {
    resize(520, 340);
    auto* column = new QVBoxLayout(this);
    column->addWidget(new QLabel(QStringLiteral("Скрипты (файлы .js папки Scripts):"), this));
    auto* row = new QHBoxLayout;
    ScriptList = new QListWidget(this);
    ScriptList->setObjectName(QStringLiteral("ScriptList"));
    row->addWidget(ScriptList, 1);
    auto* buttons = new QVBoxLayout;
    ChooseBtn = MakeButton(this, "ChooseBtn", "Сделать текущим");
    RunBtn = MakeButton(this, "RunBtn", "Выполнить");
    EditBtn = MakeButton(this, "EditBtn", "Открыть для правки");
    AddBtn = MakeButton(this, "AddBtn", "Добавить...");
    RemoveBtn = MakeButton(this, "RemoveBtn", "Удалить");
    MacrosBtn = MakeButton(this, "MacrosBtn", "Файл макросов...");
    CloseBtn = MakeButton(this, "CloseBtn", "Закрыть");
    for (QPushButton* b : {ChooseBtn, RunBtn, EditBtn, AddBtn, RemoveBtn, MacrosBtn})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(CloseBtn);
    row->addLayout(buttons);
    column->addLayout(row, 1);
    CurrentLabel = new QLabel(this);
    CurrentLabel->setObjectName(QStringLiteral("CurrentLabel"));
    column->addWidget(CurrentLabel);

    auto bind = [this](QPushButton* b, void (ScriptsForm::*slot)()) {
        connect(b, &QPushButton::clicked, this, [this, slot] { Guard([&] { (this->*slot)(); }); });
    };
    bind(ChooseBtn, &ScriptsForm::ChooseBtnClick);
    bind(RunBtn, &ScriptsForm::RunBtnClick);
    bind(EditBtn, &ScriptsForm::EditBtnClick);
    bind(AddBtn, &ScriptsForm::AddBtnClick);
    bind(RemoveBtn, &ScriptsForm::RemoveBtnClick);
    bind(MacrosBtn, &ScriptsForm::MacrosBtnClick);
    connect(CloseBtn, &QPushButton::clicked, this, &QDialog::hide);
    connect(ScriptList, &QListWidget::itemDoubleClicked, this, [this] { Guard([this] { ChooseBtnClick(); }); });
}

void ScriptsForm::ShowScripts() {
    FillList();
    show();
    raise();
    activateWindow();
}

void ScriptsForm::FillList() {
    const QString current = Options::Script();
    const QString keep = Selected();
    ScriptList->clear();
    const QStringList names =
        QDir(ScriptsFolder()).entryList({QStringLiteral("*.js")}, QDir::Files | QDir::Readable, QDir::Name);
    for (const QString& name : names) {
        auto* item = new QListWidgetItem(name, ScriptList);
        if (name == current) {
            QFont bold = item->font();
            bold.setBold(true);
            item->setFont(bold);
        }
        if (name == keep || (keep.isEmpty() && name == current)) ScriptList->setCurrentItem(item);
    }
    CurrentLabel->setText(current.isEmpty() ? QStringLiteral("Текущий скрипт (F9): не выбран")
                                            : QStringLiteral("Текущий скрипт (F9): %1").arg(current));
}

QString ScriptsForm::Selected() const {
    const QListWidgetItem* item = ScriptList->currentItem();
    return item ? item->text() : QString();
}

void ScriptsForm::ChooseBtnClick() {
    const QString name = Selected();
    if (name.isEmpty()) return;
    QString error;
    if (!Options::SetScript(name, &error)) dialogs().Error(error);
    FillList();
}

void ScriptsForm::AddBtnClick() {
    FileDialogRequest req{QStringLiteral("Добавить скрипт"), QStringLiteral("Скрипты (*.js)|*.js"),
                          QStringLiteral("js"), QString(), QString()};
    QString from;
    if (!dialogs().OpenFileName(req, from)) return;
    const QString name = QFileInfo(from).fileName();
    if (!name.endsWith(QStringLiteral(".js"), Qt::CaseInsensitive)) {
        dialogs().Error(QStringLiteral("Скрипт — это файл с расширением .js."));
        return;
    }
    QString source, error;
    if (!ReadScriptFile(from, source, error)) {
        dialogs().Error(error);
        return;
    }
    QDir().mkpath(ScriptsFolder());
    const QString to = QDir(ScriptsFolder()).filePath(name);
    if (QFileInfo(to).canonicalFilePath() == QFileInfo(from).canonicalFilePath()) {
        FillList();
        return;
    }
    if (QFileInfo::exists(to) &&
        dialogs().Ask(BoxKind::Confirmation, ProgramName(),
                      QStringLiteral("Скрипт %1 уже есть. Заменить его?").arg(name), BoxIcon::Question,
                      Yes | No) != Yes)
        return;
    const QByteArray bytes = source.toUtf8();
    const IoResult r = WriteFileAtomic(QFile::encodeName(to).toStdString(),
                                       std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    if (!r) {
        dialogs().Error(QStringLiteral("Не удалось записать \"%1\": %2").arg(to, QString::fromLocal8Bit(r.error.c_str())));
        return;
    }
    FillList();
    for (int i = 0; i < ScriptList->count(); ++i)
        if (ScriptList->item(i)->text() == name) ScriptList->setCurrentRow(i);
}

void ScriptsForm::RemoveBtnClick() {
    const QString name = Selected();
    if (name.isEmpty()) return;
    if (dialogs().Ask(BoxKind::Confirmation, ProgramName(),
                      QStringLiteral("Удалить скрипт %1?").arg(name), BoxIcon::Question, Yes | No) != Yes)
        return;
    if (!QFile::remove(QDir(ScriptsFolder()).filePath(name))) {
        dialogs().Error(QStringLiteral("Не удалось удалить скрипт %1.").arg(name));
        return;
    }
    if (name == Options::Script()) {
        QString error;
        if (!Options::SetScript(QString(), &error)) dialogs().Error(error);
    }
    FillList();
}

void ScriptsForm::EditBtnClick() {
    const QString name = Selected();
    if (name.isEmpty()) return;
    if (!host_.Doc().MayDiscard(ProgramName())) return;
    hide();
    Document& doc = host_.Doc();
    doc.OpenFile(QDir(ScriptsFolder()).filePath(name));
    // Scripts are UTF-8 files, whatever a document opens as by default.
    if (doc.FileName() == QDir(ScriptsFolder()).filePath(name) && doc.Encoding() != TextEncoding::Utf8 &&
        doc.Encoding() != TextEncoding::Utf8Bom)
        doc.ReopenIn(TextEncoding::Utf8);
}

void ScriptsForm::RunBtnClick() {
    const QString name = Selected();
    if (name.isEmpty()) return;
    commands_.RunFile(QDir(ScriptsFolder()).filePath(name));
}

void ScriptsForm::MacrosBtnClick() {
    if (OptionsForm) OptionsForm->ShowOnPage(TOptionsForm::MacrosPage);
}

} // namespace bq

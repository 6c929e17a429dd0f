// Pages 2 "Шаблоны", 3 "Макросы" and 4 "HTML" of the options window: the template
// files, the local macros and the new-HTML-document template.
#include "app/CommandHost.h"
#include "app/Document.h"
#include "app/TextEditor.h"
#include "platform/Codec.h"
#include "platform/Dialogs.h"
#include "platform/ProgramFolder.h"
#include "settings/ConfigFiles.h"
#include "settings/OptionsForm.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace bq {

namespace {

// Builds three pages whose text boxes edit files under the program's folder, and moves the text
// between the two. RunShowSteps fills the template list, the macro box and the HTML box at each
// showing. After that the modified flag decides: typing sets it, SetText and a successful SaveBox
// clear it, and the Exit methods write a box back only while it is set. These files are therefore
// written apart from the OK button, and Cancel does not bring their old contents back. Which
// template file is read, written or deleted follows from the selected row.
QString TemplatesFolder() {
    return ProgramFile(QStringLiteral("Templates"));
}
QString MacrosPath() {
    return ProgramFile(QStringLiteral("Macros/local.mcf"));
}
QString HtmlTemplatePath() {
    return ProgramFile(QStringLiteral("HTMLTemplate/HTMLTemplate.tpl"));
}

const QString kNoTemplate = QStringLiteral("Brisquill can not find this template");

// Ok is the one button offered, so the answer is not looked at.
void ShowPlainMessage(const QString& text) {
    dialogs().Ask(BoxKind::Custom, AppTitle(), text, BoxIcon::None, Ok);
}

QPlainTextEdit* TextBox(QWidget* parent, const char* name) {
    auto* t = new QPlainTextEdit(parent);
    t->setObjectName(name);
    // Without wrapping, a line in the box is a line of the file, which matters for macros written
    // as name=value.
    t->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Tab is typed into the text and does not move the focus on.
    t->setTabChangesFocus(false);
    return t;
}

QPushButton* PushButton(QWidget* parent, const char* name, const char* caption) {
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(name);
    // In a dialog a push button is auto-default unless told otherwise, and while it had the focus
    // it would take Enter away from the OK button.
    b->setAutoDefault(false);
    return b;
}

// Text put in by the program must not count as an edit: with the flag set, an Exit method would
// write it back although nobody typed anything. setPlainText also drops the undo history, so Undo
// does not bring back what the box held before.
void SetText(QPlainTextEdit* box, const QString& text) {
    box->setPlainText(text);
    box->document()->setModified(false);
}

// Writes the box's text into `path`; the box counts as saved when that worked.
bool SaveBox(QPlainTextEdit* box, const QString& path, QString* error) {
    // On failure the flag stays set, so the box's Exit method tries the write again the next time
    // it runs.
    if (!WriteTextFile(path, box->toPlainText(), error)) return false;
    box->document()->setModified(false);
    return true;
}

} // namespace

// ---------------------------------------------------------------- page 2: templates

QWidget* TOptionsForm::BuildTemplatesPage() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    TplList = new QListWidget(page);
    TplList->setObjectName("TplList");
    TplList->setMaximumWidth(120);
    TplText = TextBox(page, "TplText");
    TplName = new QLineEdit(page);
    TplName->setObjectName("TplName");
    AddTplBtn = PushButton(page, "AddTplBtn", "Добавить");
    DelTplBtn = PushButton(page, "DelTplBtn", "Удалить");
    grid->addWidget(new QLabel(QStringLiteral("Шаблоны:"), page), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Текст шаблона:"), page), 0, 1, 1, 3);
    grid->addWidget(TplList, 1, 0);
    grid->addWidget(TplText, 1, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Новое имя:"), page), 2, 0);
    grid->addWidget(TplName, 2, 1);
    grid->addWidget(AddTplBtn, 2, 2);
    grid->addWidget(DelTplBtn, 2, 3);
    grid->setColumnStretch(1, 1);
    connect(TplList, &QListWidget::itemClicked, this, [this] { TplListClick(); });
    // Both signals are needed: the arrow keys change the row without a click, and a click on the
    // row that is already current changes no row. A click on another row raises both, and the file
    // is read twice with the same result.
    connect(TplList, &QListWidget::currentRowChanged, this, [this] { TplListClick(); });
    connect(AddTplBtn, &QPushButton::clicked, this, &TOptionsForm::AddTplBtnClick);
    connect(DelTplBtn, &QPushButton::clicked, this, &TOptionsForm::DelTplBtnClick);
    return page;
}

void TOptionsForm::FillTemplateList() {
    // Clearing the list and resetting its row can emit currentRowChanged, which would run
    // TplListClick in the middle of the rebuild.
    const QSignalBlocker block(TplList);
    TplList->clear();
    // A missing folder gives an empty list and no message.
    const QFileInfoList files =
        QDir(TemplatesFolder()).entryInfoList({QStringLiteral("*.tpl")}, QDir::Files, QDir::Name);
    for (const QFileInfo& f : files) {
        // Shown by the name up to its first full stop; the row keeps its own file.
        auto* item = new QListWidgetItem(f.fileName().section('.', 0, 0), TplList);
        // "letter.tpl" and "letter.ru.tpl" both appear as "letter"; this path tells them apart.
        // Loading, saving and deleting take the file from here and not from the caption.
        item->setData(Qt::UserRole, f.absoluteFilePath());
    }
    // No row is selected after a refill, so TplTextExit has no file to write to until the user
    // picks one.
    TplList->setCurrentRow(-1);
}

void TOptionsForm::TplListClick() {
    QListWidgetItem* item = TplList->currentItem();
    // A row can be current without being selected, for instance after the selection was cleared.
    // The template methods ask for both before they touch the row's file.
    if (!item || !item->isSelected()) return;
    QString text;
    if (!ReadTextFile(item->data(Qt::UserRole).toString(), text, nullptr)) {
        ShowPlainMessage(kNoTemplate);
        return;
    }
    SetText(TplText, text);
}

// Lets go of the selected template so that a new one can be written. With "letter" still selected,
// text typed next would be saved into letter.tpl by TplTextExit. When no row is selected it
// returns at once, so text already typed for the new template stays in the box.
void TOptionsForm::TplNameEnter() {
    if (!TplList->currentItem() || !TplList->currentItem()->isSelected()) return;
    const QSignalBlocker block(TplList);
    TplList->clearSelection();
    TplList->setCurrentRow(-1);
    SetText(TplText, QString());
}

void TOptionsForm::AddTplBtnClick() {
    const QString name = TplName->text();
    // The name becomes a file in the templates folder and nowhere else.
    if (name.isEmpty() || name.contains('/') || name.contains('\\') || name == QLatin1String(".") ||
        name == QLatin1String("..")) {
        dialogs().Warning(QStringLiteral("Недопустимое имя шаблона: \"%1\"").arg(name));
        return;
    }
    // The name "letter" writes Templates/letter.tpl; "a.b" writes a.b.tpl, which the list then
    // shows as "a".
    if (!SaveBox(TplText, TemplatesFolder() + '/' + name + QStringLiteral(".tpl"), nullptr)) {
        ShowPlainMessage(kNoTemplate);
        return;
    }
    // Reading the folder again gives the new file its row. The text stays in the box with no row
    // selected, so further typing is not saved to the new file until its row is picked or the
    // template is added again.
    FillTemplateList();
}

void TOptionsForm::DelTplBtnClick() {
    QListWidgetItem* item = TplList->currentItem();
    if (!item || !item->isSelected()) return;
    // The path has to be read before the refill, because clearing the list deletes this item.
    QFile::remove(item->data(Qt::UserRole).toString());
    SetText(TplText, QString());
    // The list is rebuilt from the folder instead of dropping one row, so a file that could not be
    // deleted appears again.
    FillTemplateList();
}

// Saves edits to the selected template. Text typed with no row selected belongs to a template that
// has no file yet, and AddTplBtnClick is what saves it.
void TOptionsForm::TplTextExit() {
    QListWidgetItem* item = TplList->currentItem();
    if (!item || !item->isSelected() || !TplText->document()->isModified()) return;
    if (!SaveBox(TplText, item->data(Qt::UserRole).toString(), nullptr)) ShowPlainMessage(kNoTemplate);
}

// ---------------------------------------------------------------- page 3: macros

QWidget* TOptionsForm::BuildMacrosPage() {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->addWidget(
        new QLabel(QStringLiteral("Локальные макросы (имя=значение, $now - дата и время):"), page));
    MacroText = TextBox(page, "MacroText");
    column->addWidget(MacroText, 1);
    LoadMacroBtn = PushButton(page, "LoadMacroBtn", "Закачать из файла");
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(LoadMacroBtn);
    column->addLayout(row);
    auto* scriptRow = new QHBoxLayout;
    scriptRow->addWidget(new QLabel(QStringLiteral("Скрипт F9 (папка Scripts):"), page));
    ScriptName = new QLineEdit(page);
    ScriptName->setObjectName(QStringLiteral("ScriptName"));
    scriptRow->addWidget(ScriptName, 1);
    column->addLayout(scriptRow);
    connect(LoadMacroBtn, &QPushButton::clicked, this,
            [this] { Guard([this] { LoadMacroBtnClick(); }); });
    return page;
}

// A failed read leaves the box and its flag as they were, so an empty box is not written over the
// macro file unless something is typed into it.
void TOptionsForm::LoadMacros() {
    QString text, error;
    if (!ReadTextFile(MacrosPath(), text, &error)) {
        dialogs().Error(error);
        return;
    }
    SetText(MacroText, text);
}

void TOptionsForm::MacroTextExit() {
    if (!MacroText->document()->isModified()) return;
    QString error;
    if (!SaveBox(MacroText, MacrosPath(), &error)) dialogs().Error(error);
}

// Replaces the whole macro text with the chosen file and stores it at once, without waiting for
// OK. If no file is chosen or the read fails, the box and the macro file stay as they were.
void TOptionsForm::LoadMacroBtnClick() {
    FileDialogRequest req{QString(), QStringLiteral("All Files|*.*"), QString(), QString(), QString()};
    QString path, text, error;
    if (!dialogs().OpenFileName(req, path)) return;
    if (!ReadTextFile(path, text, &error)) {
        dialogs().Error(error);
        return;
    }
    SetText(MacroText, text);
    // The save is explicit because SetText has just cleared the modified flag, and MacroTextExit
    // would pass the new text over.
    if (!SaveBox(MacroText, MacrosPath(), &error)) dialogs().Error(error);
}

// ---------------------------------------------------------------- page 4: the HTML template

QWidget* TOptionsForm::BuildHtmlPage() {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->addWidget(new QLabel(QStringLiteral("Шаблон нового HTML документа:"), page));
    HtmlText = TextBox(page, "HtmlText");
    column->addWidget(HtmlText, 1);
    LoadHtmlBtn = PushButton(page, "LoadHtmlBtn", "Закачать из файла");
    EditHtmlBtn = PushButton(page, "EditHtmlBtn", "Править в Brisquill QV");
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(LoadHtmlBtn);
    row->addWidget(EditHtmlBtn);
    column->addLayout(row);
    connect(LoadHtmlBtn, &QPushButton::clicked, this,
            [this] { Guard([this] { LoadHtmlBtnClick(); }); });
    connect(EditHtmlBtn, &QPushButton::clicked, this,
            [this] { Guard([this] { EditHtmlBtnClick(); }); });
    return page;
}

// Runs at each showing, so a template changed by another program appears the next time the window
// opens.
void TOptionsForm::LoadHtmlTemplate() {
    QString text;
    if (!ReadTextFile(HtmlTemplatePath(), text, nullptr)) {
        ShowPlainMessage(QStringLiteral("Brisquill can not find file \"HTMLTemplate.tpl\" !"));
        return;
    }
    SetText(HtmlText, text);
}

void TOptionsForm::HtmlTextExit() {
    if (!HtmlText->document()->isModified()) return;
    QString error;
    if (!SaveBox(HtmlText, HtmlTemplatePath(), &error)) dialogs().Error(error);
}

void TOptionsForm::LoadHtmlBtnClick() {
    // The filter alternates captions and pattern lists, parted by "|": the first pair offers web
    // files, the second everything.
    FileDialogRequest req{
        QString(),
        QStringLiteral("All web files|*.html; *.htm; *.shtml; *.shtm; *.php; *.php4; *.js; *.asp; "
                       "*.xml|All files (*.*)|*.*"),
        QString(), QString(), QString()};
    QString path, text, error;
    if (!dialogs().OpenFileName(req, path)) return;
    if (!ReadTextFile(path, text, &error)) {
        dialogs().Error(error);
        return;
    }
    SetText(HtmlText, text);
    // As with the macros, the imported text counts as unmodified after SetText, so HtmlTextExit
    // would not save it.
    if (!SaveBox(HtmlText, HtmlTemplatePath(), &error)) dialogs().Error(error);
}

void TOptionsForm::EditHtmlBtnClick() {
    if (!HasHost()) return;
    // The document it replaces goes through the usual question, and the template
    // becomes an untitled document, so Save never writes it over the old file.
    if (!Host().Doc().NewTpl(false)) return;
    // Reached only once NewTpl has agreed, since from here on the editor's former text is gone.
    Host().Editor()->ClearAll();
    // Taken from the box and not from the disk, so edits that are not saved yet are carried over
    // too.
    Host().Editor()->SetWholeText(FromQt(HtmlText->toPlainText()));
    // Comes after the text is put in, so that filling the new document does not count as an edit
    // of it.
    Host().Editor()->SetModified(false);
    CancelBtnClick();
}

} // namespace bq

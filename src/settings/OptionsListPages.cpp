// Pages 5 "Автомат", 6 "Автоподстановка", 7 "Ассоциации", 8 "Плагины" and 9
// "Программы" of the options window.
#include "app/CommandHost.h"
#include "app/Document.h"
#include "app/TextEditor.h"
#include "platform/Dialogs.h"
#include "platform/ProgramFolder.h"
#include "settings/AutoCorrect.h"
#include "settings/ConfigFiles.h"
#include "settings/OptionsForm.h"
#include "settings/ShellIntegration.h"

#include <array>
#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace bq {

namespace {

// Builds five tabs of the window and handles the extension, word and replacement lists on them.
// The replacement lists are edited straight in the ReplaceItems of the auto-correct components,
// and the list widgets only mirror them; the word boxes and the extensions list hold their own
// data and are read from and written to files. Leaving a word box, as seen by OnFocusChanged, is
// what saves it. The Build functions fill the widget pointers, so they must run before the load,
// click and focus handlers that use them.
QString InsertListPath() {
    return ProgramFile(QStringLiteral("InsertList.lst"));
}
QString ItemListPath() {
    return ProgramFile(QStringLiteral("ItemList.lst"));
}

// The caption goes through fromUtf8 because the callers pass Russian text as plain char literals.
// With auto-default off, Enter in a dialog doesn't press whichever of these buttons happens to
// have the focus.
QPushButton* PushButton(QWidget* parent, const char* name, const char* caption) {
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

// One replacement entry a row: the searched part from the left edge, the
// replacement from the middle, a black rule of 2 pixels between them.
class TwoColumnDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Fills the whole row itself and never calls the base class, so selection colours have to be
    // chosen here. In a row 200 pixels wide starting at 0, half is 100: the searched part gets
    // pixels 2 to 97, the rule 99 and 100, the replacement 105 to 197. Text that is too long is
    // clipped to its own half.
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const bool selected = option.state & QStyle::State_Selected;
        p->save();
        p->fillRect(option.rect, selected ? option.palette.highlight() : option.palette.base());
        p->setPen(selected ? option.palette.highlightedText().color() : option.palette.text().color());
        const ReplaceEntry e = SplitReplaceEntry(index.data().toString());
        const int half = option.rect.width() / 2;
        const QRect left(option.rect.left() + 2, option.rect.top(), half - 4, option.rect.height());
        const QRect right(option.rect.left() + half + 5, option.rect.top(), half - 7, option.rect.height());
        p->drawText(left, Qt::AlignVCenter | Qt::AlignLeft, e.what);
        p->drawText(right, Qt::AlignVCenter | Qt::AlignLeft, e.with);
        p->fillRect(QRect(option.rect.left() + half - 1, option.rect.top(), 2, option.rect.height()),
                    Qt::black);
        // Pairs with the save above; without it the pen set here would leak into whatever is
        // painted next with the same painter.
        p->restore();
    }
};

// The list owns its delegate, so both go together. The items stay plain entry strings; only the
// painting splits them into two columns.
QListWidget* ReplaceList(QWidget* parent, const char* name) {
    auto* l = new QListWidget(parent);
    l->setObjectName(name);
    l->setItemDelegate(new TwoColumnDelegate(l));
    return l;
}

// The rows have no children, so the root decoration is off and the text starts at the left edge.
// With two columns the first gets 200 pixels and the last takes the rest; a single column simply
// fills the width.
QTreeWidget* FileList(QWidget* parent, const char* name, const QStringList& columns) {
    auto* t = new QTreeWidget(parent);
    t->setObjectName(name);
    t->setHeaderLabels(columns);
    t->setRootIsDecorated(false);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->header()->setStretchLastSection(true);
    if (columns.size() > 1) t->setColumnWidth(0, 200);
    return t;
}

// Refills the list and puts the current row back by number, not by text. After row 1 of three is
// deleted, row 1 is the entry that followed it; after row 2, the last, is deleted, 2 is no longer
// below the count and no row is restored.
void ShowRows(QListWidget* list, const QStringList& items) {
    // Has to be read before clear(), which drops the current item.
    const int row = list->currentRow();
    list->clear();
    list->addItems(items);
    if (row >= 0 && row < list->count()) list->setCurrentRow(row);
}

// A list can have a current item that isn't selected, for example after a Ctrl+click on it. Such a
// row counts as no choice and gives -1, so a button never acts on a row that isn't highlighted.
int SelectedRow(const QListWidget* list) {
    const QListWidgetItem* item = list->currentItem();
    return item && item->isSelected() ? list->currentRow() : -1;
}

void NothingSelected() {
    dialogs().Ask(BoxKind::Error, QStringLiteral("Error"),
                  QStringLiteral("Please select an item before executing this command!"), BoxIcon::Error, Ok);
}

} // namespace

// ---------------------------------------------------------------- page 5: replacement lists

QWidget* TOptionsForm::BuildAutoPage() {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    // Builds one titled box with a list and its three buttons. The widget pointers come in by
    // reference, so the call fills the form's own fields. The grid is returned so that the caller
    // can add a row of its own under the list.
    auto group = [&](const char* caption, QListWidget*& list, const char* listName, QPushButton*& add,
                     QPushButton*& del, QPushButton*& edit, const char* names[3]) {
        auto* box = new QGroupBox(QString::fromUtf8(caption), page);
        auto* grid = new QGridLayout(box);
        list = ReplaceList(box, listName);
        add = PushButton(box, names[0], "Добавить");
        del = PushButton(box, names[1], "Удалить");
        edit = PushButton(box, names[2], "Изменить");
        grid->addWidget(list, 0, 0, 4, 1);
        grid->addWidget(add, 0, 1);
        grid->addWidget(del, 1, 1);
        grid->addWidget(edit, 2, 1);
        // The list spans rows 0 to 3 and the buttons use 0 to 2; the empty row 3 takes the spare
        // height and keeps the buttons together at the top.
        grid->setRowStretch(3, 1);
        column->addWidget(box, 1);
        return grid;
    };
    const char* corrNames[3] = {"AddCorrBtn", "DelCorrBtn", "EditCorrBtn"};
    const char* repNames[3] = {"AddRepBtn", "DelRepBtn", "EditRepBtn"};
    group("Автокорректировка синтаксиса", lbxItems, "lbxItems", AddCorrBtn, DelCorrBtn, EditCorrBtn,
          corrNames);
    QGridLayout* rep = group("Автозамена", ListRep, "ListRep", AddRepBtn, DelRepBtn, EditRepBtn, repNames);
    OkRep = new QCheckBox(QStringLiteral("Включить автозамену"), ListRep->parentWidget());
    OkRep->setObjectName("OkRep");
    // Row 4 is the first one below the list, and the box spans both columns.
    rep->addWidget(OkRep, 4, 0, 1, 2);
    connect(AddCorrBtn, &QPushButton::clicked, this, &TOptionsForm::AddCorrBtnClick);
    connect(DelCorrBtn, &QPushButton::clicked, this, &TOptionsForm::DelCorrBtnClick);
    connect(EditCorrBtn, &QPushButton::clicked, this, &TOptionsForm::EditCorrBtnClick);
    connect(AddRepBtn, &QPushButton::clicked, this, &TOptionsForm::AddRepBtnClick);
    connect(DelRepBtn, &QPushButton::clicked, this, &TOptionsForm::DelRepBtnClick);
    connect(EditRepBtn, &QPushButton::clicked, this, &TOptionsForm::EditRepBtnClick);
    return page;
}

// Refreshes the page from the components, which hold the real data. A component that doesn't exist
// is skipped and its list stays as it was.
void TOptionsForm::CopyReplaceListsToPage() {
    if (TAutoCorrect* c = AutoCorrectList()) ShowRows(lbxItems, c->ReplaceItems);
    if (TAutoCorrect* r = AutoReplaceList()) ShowRows(ListRep, r->ReplaceItems);
}

// Asks for the two parts and appends the entry. Cancelling either question, or leaving either part
// empty, changes nothing. `items` is the component's own list, so the append takes effect there,
// and the widget is then refilled to match.
void TOptionsForm::AddReplaceEntry(QStringList& items, QListWidget* list) {
    QString what, with;
    if (!dialogs().InputQuery(QStringLiteral("Добавление..."), QStringLiteral("Что заменяем?:"), what))
        return;
    if (!dialogs().InputQuery(QStringLiteral("Добавление..."), QStringLiteral("На что заменяем?:"), with))
        return;
    if (what.isEmpty() || with.isEmpty()) return;
    // The entry is split at its last comma, so a comma in the replacement would move it.
    if (with.contains(',')) {
        dialogs().Warning(QStringLiteral("Текст замены не может содержать запятую."));
        return;
    }
    items << JoinReplaceEntry(what, with);
    ShowRows(list, items);
}

// Relies on row n of the widget showing items[n], which holds because each change here ends in
// ShowRows. Cancelling the first question leaves the entry alone.
void TOptionsForm::EditReplaceEntry(QStringList& items, QListWidget* list) {
    const int row = SelectedRow(list);
    // The upper bound covers a component list that has become shorter than the one on screen since
    // the last refill.
    if (row < 0 || row >= items.size()) {
        NothingSelected();
        return;
    }
    ReplaceEntry e = SplitReplaceEntry(items[row]);
    if (!dialogs().InputQuery(QStringLiteral("Изменение..."), QStringLiteral("Что заменяем?:"), e.what))
        return;
    // Cancelling this second question keeps the old replacement but still applies the new searched
    // part. With teh and the, answering hte and then cancelling gives hte and the.
    QString with = e.with;
    if (dialogs().InputQuery(QStringLiteral("Изменение..."), QStringLiteral("На что заменяем?:"), with)) {
        // Returns before items[row] is written, so a refused replacement also drops the change to
        // the searched part.
        if (with.contains(',')) {
            dialogs().Warning(QStringLiteral("Текст замены не может содержать запятую."));
            return;
        }
        e.with = with;
    }
    items[row] = JoinReplaceEntry(e.what, e.with);
    ShowRows(list, items);
}

// Deletes at once and without asking. The refill moves the current row to the entry that took the
// deleted one's place, if there is one.
void TOptionsForm::DeleteReplaceEntry(QStringList& items, QListWidget* list) {
    const int row = SelectedRow(list);
    if (row < 0 || row >= items.size()) {
        NothingSelected();
        return;
    }
    items.removeAt(row);
    ShowRows(list, items);
}

// The buttons change the main window's lists at once; Cancel does not undo them.
void TOptionsForm::AddCorrBtnClick() {
    // Without a component there is no list to edit, and the click does nothing; the five handlers
    // below work the same way.
    if (TAutoCorrect* c = AutoCorrectList()) AddReplaceEntry(c->ReplaceItems, lbxItems);
}
void TOptionsForm::DelCorrBtnClick() {
    if (TAutoCorrect* c = AutoCorrectList()) DeleteReplaceEntry(c->ReplaceItems, lbxItems);
}
void TOptionsForm::EditCorrBtnClick() {
    if (TAutoCorrect* c = AutoCorrectList()) EditReplaceEntry(c->ReplaceItems, lbxItems);
}
void TOptionsForm::AddRepBtnClick() {
    if (TAutoCorrect* r = AutoReplaceList()) AddReplaceEntry(r->ReplaceItems, ListRep);
}
void TOptionsForm::DelRepBtnClick() {
    if (TAutoCorrect* r = AutoReplaceList()) DeleteReplaceEntry(r->ReplaceItems, ListRep);
}
void TOptionsForm::EditRepBtnClick() {
    if (TAutoCorrect* r = AutoReplaceList()) EditReplaceEntry(r->ReplaceItems, ListRep);
}

// ---------------------------------------------------------------- page 6: completion words

QWidget* TOptionsForm::BuildCompletionPage() {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    CompletionGroup = new QGroupBox(QStringLiteral("Автоподстановка слов"), page);
    CompletionGroup->setObjectName("CompletionGroup");
    auto* grid = new QGridLayout(CompletionGroup);
    // Wrapping is off so that one line on the screen is one line of the file.
    auto memo = [&](const char* name) {
        auto* t = new QPlainTextEdit(CompletionGroup);
        t->setObjectName(name);
        t->setLineWrapMode(QPlainTextEdit::NoWrap);
        return t;
    };
    InsertMemo = memo("InsertMemo");
    ItemMemo = memo("ItemMemo");
    AutoInsertOk = new QCheckBox(QStringLiteral("Включить автоподстановку"), CompletionGroup);
    AutoInsertOk->setObjectName("AutoInsertOk");
    grid->addWidget(new QLabel(QStringLiteral("Подставляемые слова"), CompletionGroup), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Вызываемые слова"), CompletionGroup), 0, 1);
    grid->addWidget(InsertMemo, 1, 0);
    grid->addWidget(ItemMemo, 1, 1);
    grid->addWidget(AutoInsertOk, 2, 0, 1, 2);
    column->addWidget(CompletionGroup, 1);
    auto* note = new QLabel(
        QStringLiteral("Для вызова окна автоподстановки нажмите Ctrl+Space в главном окне \nредактирования"),
        page);
    note->setObjectName("CompletionNote");
    note->setWordWrap(true);
    column->addWidget(note);
    return page;
}

// Fills both word boxes. A missing file counts as success and leaves its box untouched, while a
// read error stops the loading, so the second list isn't tried after the first has failed.
void TOptionsForm::LoadCompletionLists() {
    // A file that is not there yet is an empty list; one that can't be read is reported.
    auto load = [](const QString& path, QPlainTextEdit* box) {
        QStringList lines;
        QString error;
        if (!QFileInfo::exists(path)) return true;
        if (!ReadTextLines(path, lines, &error)) {
            dialogs().Error(error);
            return false;
        }
        box->setPlainText(lines.join('\n'));
        // SaveWords goes by this flag: loaded text must count as unmodified, or leaving the box
        // would rewrite the file without an edit.
        box->document()->setModified(false);
        return true;
    };
    if (load(InsertListPath(), InsertMemo)) load(ItemListPath(), ItemMemo);
}

namespace {
// Called on each exit from a box, so it returns at once when nothing was edited. The text is
// written one line per row of the box.
void SaveWords(QPlainTextEdit* box, const QString& path) {
    if (!box->document()->isModified()) return;
    QStringList lines = box->toPlainText().split('\n');
    // Splitting an empty text gives one empty string, not none; clearing the list makes an emptied
    // box write a file with no lines.
    if (box->toPlainText().isEmpty()) lines.clear();
    QString error;
    if (!WriteTextLines(path, lines, &error)) {
        dialogs().Error(error);
        return;
    }
    // Reached only after a successful write. After a failure the box stays modified, and the next
    // exit tries again.
    box->document()->setModified(false);
}
} // namespace

void TOptionsForm::InsertMemoExit() {
    SaveWords(InsertMemo, InsertListPath());
}
// Saves only the second box, though it runs on leaving the whole group; the first has its own exit
// handler.
void TOptionsForm::CompletionGroupExit() {
    SaveWords(ItemMemo, ItemListPath());
}

// ---------------------------------------------------------------- page 7: associations

QWidget* TOptionsForm::BuildAssociationsPage() {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    auto* box = new QGroupBox(QStringLiteral("Ассоциации файлов"), page);
    auto* grid = new QGridLayout(box);
    Extensions = FileList(box, "Extensions", {QStringLiteral("Расширения файлов")});
    // Lets DelExtBtnClick remove several rows in one go.
    Extensions->setSelectionMode(QAbstractItemView::ExtendedSelection);
    AddExtBtn = PushButton(box, "AddExtBtn", "Добавить");
    AssocBtn = PushButton(box, "AssocBtn", "Ассоциировать");
    DelExtBtn = PushButton(box, "DelExtBtn", "Удалить");
    grid->addWidget(Extensions, 0, 0, 4, 1);
    grid->addWidget(AddExtBtn, 0, 1);
    grid->addWidget(AssocBtn, 1, 1);
    grid->addWidget(DelExtBtn, 2, 1);
    grid->setRowStretch(3, 1);
    column->addWidget(box, 1);
    CheckBox3 =
        new QCheckBox(QStringLiteral("Добавить \"Открыть в Brisquill QV\" в контекстовое меню"), page);
    CheckBox3->setObjectName("CheckBox3");
    column->addWidget(CheckBox3);
    connect(AddExtBtn, &QPushButton::clicked, this, &TOptionsForm::AddExtBtnClick);
    connect(AssocBtn, &QPushButton::clicked, this, [this] { Guard([this] { AssocBtnClick(); }); });
    connect(DelExtBtn, &QPushButton::clicked, this, &TOptionsForm::DelExtBtnClick);
    return page;
}

// Reloads the list from its file, dropping rows that were not saved. When the file doesn't exist
// yet, the list has just been cleared, so SaveExtensions creates the file with no extensions.
// After a read error the list stays empty.
void TOptionsForm::GetExtensions() {
    Extensions->clear();
    const QString path = ExtensionsListPath();
    QString error;
    if (!QFileInfo::exists(path)) {
        if (!SaveExtensions(&error)) dialogs().Error(error);
        return;
    }
    QStringList lines;
    if (!ReadNameLines(path, lines, &error)) {
        dialogs().Error(error);
        return;
    }
    for (const QString& l : lines)
        Extensions->addTopLevelItem(new QTreeWidgetItem(QStringList{l}));
}

bool TOptionsForm::SaveExtensions(QString* error) {
    QStringList lines;
    for (int i = 0; i < Extensions->topLevelItemCount(); ++i)
        lines << Extensions->topLevelItem(i)->text(0);
    return WriteNameLines(ExtensionsListPath(), lines, error);
}

// Takes the text as typed, with only an empty answer ignored; extensions are checked later, in
// AssocBtnClick. The new row is in the widget alone until SaveExtensions writes the file.
void TOptionsForm::AddExtBtnClick() {
    QString ext;
    if (!dialogs().InputQuery(QStringLiteral("Добавить расширение"),
                              QStringLiteral("Расширение (с точкой!):"), ext))
        return;
    if (!ext.isEmpty()) Extensions->addTopLevelItem(new QTreeWidgetItem(QStringList{ext}));
}

// selectedItems() returns a list of its own, and a deleted item takes itself out of the tree, so
// deleting while walking is sound. The file is not written here.
void TOptionsForm::DelExtBtnClick() {
    qDeleteAll(Extensions->selectedItems());
}

// Works on every row, selected or not, in three steps: check all extensions, write the program's
// common entries, then register one extension after another.
void TOptionsForm::AssocBtnClick() {
    QStringList extensions;
    for (int i = 0; i < Extensions->topLevelItemCount(); ++i)
        extensions << Extensions->topLevelItem(i)->text(0);
    // An extension only ever names a file type; one that looks like a path is refused
    // before anything is written.
    for (const QString& ext : std::as_const(extensions)) {
        if (!IsSafeExtension(ext)) {
            dialogs().Warning(QStringLiteral("Недопустимое расширение: \"%1\"").arg(ext));
            return;
        }
    }
    QString error;
    if (!WriteMaintoReg(&error)) {
        dialogs().Error(error);
        return;
    }
    QStringList unknown;
    for (const QString& ext : std::as_const(extensions)) {
        // An empty row names no type and is passed over.
        if (ext.isEmpty()) continue;
        bool unknownType = false;
        // A failure ends the loop, but extensions registered before it stay registered. A type the
        // system doesn't know is no failure: it is collected, the loop goes on, and one warning at
        // the end names them all.
        if (!RegisterAsDefault(ext, &error, &unknownType)) {
            dialogs().Error(error);
            return;
        }
        if (unknownType) unknown << ext;
    }
    if (!unknown.isEmpty())
        dialogs().Warning(QStringLiteral("Тип файлов не известен системе, связь не установлена: %1")
                              .arg(unknown.join(QStringLiteral(", "))));
}

// ---------------------------------------------------------------- pages 8 and 9

namespace {

// The plugins and programs pages alike: an option above a list of files, and
// the list's three buttons under its right end.
void LayOutFileListPage(QWidget* page, QCheckBox* option, QWidget* list, const std::array<QPushButton*, 3>& buttons) {
    auto* grid = new QGridLayout(page);
    // The starting state, set before the callers connect any signals.
    option->setChecked(true);
    grid->addWidget(option, 0, 0, 1, 4);
    grid->addWidget(list, 1, 0, 1, 4);
    for (int i = 0; i < 3; ++i)
        grid->addWidget(buttons[static_cast<std::size_t>(i)], 2, i + 1);
    grid->setColumnStretch(0, 1);
}

} // namespace

QWidget* TOptionsForm::BuildPluginsPage() {
    auto* page = new QWidget;
    CheckBox4 = new QCheckBox(QStringLiteral("Включить поддержку плагинов"), page);
    CheckBox4->setObjectName("CheckBox4");
    Plugins = FileList(page, "Plugins", {QStringLiteral("Файл плагина:"), QStringLiteral("Название")});
    AddPluginBtn = PushButton(page, "AddPluginBtn", "Добавить");
    AboutPluginBtn = PushButton(page, "AboutPluginBtn", "О плагине...");
    DelPluginBtn = PushButton(page, "DelPluginBtn", "Удалить");
    LayOutFileListPage(page, CheckBox4, Plugins, {AddPluginBtn, AboutPluginBtn, DelPluginBtn});
    connect(AddPluginBtn, &QPushButton::clicked, this, [this] { Guard([this] { AddPluginBtnClick(); }); });
    connect(AboutPluginBtn, &QPushButton::clicked, this, [this] { Guard([this] { AboutPluginBtnClick(); }); });
    connect(DelPluginBtn, &QPushButton::clicked, this, &TOptionsForm::DelPluginBtnClick);
    return page;
}

QWidget* TOptionsForm::BuildProgramsPage() {
    auto* page = new QWidget;
    RunParams = new QCheckBox(QStringLiteral("Запускать программу с параметрами (выделенный текст)"), page);
    RunParams->setObjectName("RunParams");
    Programs = FileList(page, "Programs", {QStringLiteral("Файл программы:"), QStringLiteral("Название")});
    AddProgBtn = PushButton(page, "AddProgBtn", "Добавить");
    RunProgBtn = PushButton(page, "RunProgBtn", "Запустить");
    DelProgBtn = PushButton(page, "DelProgBtn", "Удалить");
    LayOutFileListPage(page, RunParams, Programs, {AddProgBtn, RunProgBtn, DelProgBtn});
    connect(AddProgBtn, &QPushButton::clicked, this, [this] { Guard([this] { AddProgBtnClick(); }); });
    connect(RunProgBtn, &QPushButton::clicked, this, [this] { Guard([this] { RunProgBtnClick(); }); });
    connect(DelProgBtn, &QPushButton::clicked, this, &TOptionsForm::DelProgBtnClick);
    return page;
}

// ---------------------------------------------------------------- leaving the text boxes

void TOptionsForm::OnFocusChanged(QWidget* old, QWidget* now) {
    // A null widget is inside nothing. When the focus leaves the program `now` is null, so the box
    // that had it is exited and its text saved. Children count as inside, which keeps moves within
    // the group from triggering its exit.
    auto inside = [](QWidget* w, const QWidget* box) { return w && (w == box || box->isAncestorOf(w)); };
    if (inside(old, TplText) && !inside(now, TplText)) TplTextExit();
    if (inside(old, MacroText) && !inside(now, MacroText)) MacroTextExit();
    if (inside(old, HtmlText) && !inside(now, HtmlText)) HtmlTextExit();
    if (inside(old, InsertMemo) && !inside(now, InsertMemo)) InsertMemoExit();
    if (inside(old, CompletionGroup) && !inside(now, CompletionGroup)) CompletionGroupExit();
    if (inside(now, TplName) && !inside(old, TplName)) TplNameEnter();
}

} // namespace bq

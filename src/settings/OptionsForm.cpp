// The options window: creation, showing, OK and Cancel, and the change actions of
// its check boxes. The pages are built in the OptionsPages*.cpp files.
#include "settings/OptionsForm.h"

#include "app/CommandHost.h"
#include "app/Document.h"
#include "app/TextEditor.h"
#include "platform/Dialogs.h"
#include "settings/Options.h"
#include "platform/ProgramFolder.h"
#include "settings/AutoCorrect.h"
#include "settings/ColorPicker.h"
#include "settings/Completion.h"
#include "settings/ConfigFiles.h"
#include "settings/ParamIni.h"
#include "settings/ShellIntegration.h"
#include "settings/SpellingOptions.h"

#include <QMainWindow>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFontComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace bq {

// Creates the options window with its ten pages at once, so the controls exist and can serve as
// the current option values before the window is ever shown. Stored values are loaded at the end
// of the constructor; each real showing loads the registry-kept controls again and refills the
// lists and texts that come from files. Saving happens at two moments: OK applies the controls to
// the editor and writes the option files, while closing by any button stores the registry-kept
// controls. Without a host the steps that need the main window, document or editor are skipped.
TOptionsForm* OptionsForm = nullptr;

TOptionsForm::TOptionsForm(QWidget* parent) : TForm("OptionsForm", QStringLiteral("Options"), parent) {
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint |
                   Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(410, 407);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 6);
    layout->setSpacing(6);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");
    PageControl1->setUsesScrollButtons(true);
    PageControl1->setElideMode(Qt::ElideNone);
    layout->addWidget(PageControl1, 1);
    // The position in this table is the tab's index, and the page constants and ShowOnPage count
    // on it: the editor page is 0 and the programs page 9. A page added in the middle shifts the
    // ones after it.
    const struct {
        const char* caption;
        QWidget* (TOptionsForm::*build)();
    } pages[] = {{"Редактор", &TOptionsForm::BuildEditorPage},
                 {"Дополнительно", &TOptionsForm::BuildExtraPage},
                 {"Шаблоны", &TOptionsForm::BuildTemplatesPage},
                 {"Макросы", &TOptionsForm::BuildMacrosPage},
                 {"HTML", &TOptionsForm::BuildHtmlPage},
                 {"Автомат", &TOptionsForm::BuildAutoPage},
                 {"Автоподстановка", &TOptionsForm::BuildCompletionPage},
                 {"Ассоциации", &TOptionsForm::BuildAssociationsPage},
                 {"Плагины", &TOptionsForm::BuildPluginsPage},
                 {"Программы", &TOptionsForm::BuildProgramsPage}};
    for (const auto& p : pages) {
        // The page has no parent until addTab makes the tab widget its owner. A build method must
        // give the page a layout, and each group box on it too, because the margins below are set
        // without a null test.
        QWidget* page = (this->*p.build)();
        // Ten pages share 410 by 407 pixels: keep the frames tight.
        page->layout()->setContentsMargins(6, 6, 6, 6);
        page->layout()->setSpacing(4);
        for (QGroupBox* box : page->findChildren<QGroupBox*>()) {
            box->layout()->setContentsMargins(6, 4, 6, 4);
            box->layout()->setSpacing(4);
        }
        PageControl1->addTab(page, QString::fromUtf8(p.caption));
    }
    // The programs page's check box caption needs the whole width.
    PageControl1->widget(ProgramsPage)->layout()->setContentsMargins(2, 6, 2, 6);
    // 410 pixels hold the ten captions only in several rows, which Qt's tab bar does
    // not draw: widen the window to show them in one row without scroll arrows.
    const QMargins m = layout->contentsMargins();
    const int frame = 2 * PageControl1->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, PageControl1);
    // With a tab bar hint of 600, side margins of 4 and a frame width of 1 this gives 600 + 4 + 4
    // + 2 + 4 = 614, and the window becomes 614 wide; a sum below 410 leaves it at 410.
    const int tabsWidth = PageControl1->tabBar()->sizeHint().width() + m.left() + m.right() + frame + 4;
    // Replaces the size set at the start. It has to follow the last addTab, or the missing
    // captions would not count.
    setFixedSize(std::max(410, tabsWidth), 407);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    OkBtn = new QPushButton(QStringLiteral("OK"), this);
    OkBtn->setObjectName("OkBtn");
    OkBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
    CancelBtn->setObjectName("CancelBtn");
    buttons->addWidget(OkBtn);
    buttons->addWidget(CancelBtn);
    layout->addLayout(buttons);
    connect(OkBtn, &QPushButton::clicked, this, [this] { Guard([this] { OkBtnClick(); }); });
    connect(CancelBtn, &QPushButton::clicked, this, &TOptionsForm::CancelBtnClick);
    // Connected before the stored values are loaded, so a value that changes a box on loading runs
    // the same action as a click.
    connect(CheckBox1, &QCheckBox::toggled, this, &TOptionsForm::CheckBox1Click);
    connect(CheckBox4, &QCheckBox::toggled, this, &TOptionsForm::CheckBox4Click);
    // The automatic saves are the document's: this window shows them as they are.
    if (HasHost())
        connect(&Host().Doc(), &Document::AutoSaveChanged, this, [this](bool on, int minutes) {
            // A change of state emits toggled, so CheckBox1Click enables or greys out the minutes
            // along with it.
            CheckBox1->setChecked(on);
            SpinSave->setValue(minutes);
        });
    connect(qApp, &QApplication::focusChanged, this, &TOptionsForm::OnFocusChanged);

    // Creation steps.
    ReadParamIni(*this);
    CheckBox4Click(); // plugin support as stored, before any window is shown
    LoadCompletionLists();
    LoadRegistry();
    // toggled is not emitted when the stored state equals the starting one, so the minutes are
    // brought in step with the box by hand.
    CheckBox1Click();
}

// ---------------------------------------------------------------- showing

void TOptionsForm::ShowOnPage(int page) {
    if (!isVisible()) show(); // the show steps select page 0
    // A number outside 0 to PageCount - 1 is ignored: a window just opened stays on the editor
    // page, and one already open keeps its page.
    if (page >= 0 && page < PageCount) PageControl1->setCurrentIndex(page);
    raise();
    activateWindow();
}

// Spontaneous show events come from the window system, for example when a minimized window is
// restored. Loading again then would throw away what the user has changed but not confirmed.
void TOptionsForm::showEvent(QShowEvent* e) {
    if (!e->spontaneous()) {
        // Centres the window over the main one: with a size of 410 by 407 and a centre at (800,
        // 450), the corner goes to (595, 247).
        if (HasHost()) move(Host().Window()->geometry().center() - QPoint(width() / 2, height() / 2));
        LoadRegistry();
        RunShowSteps();
    }
    TForm::showEvent(e);
}

void TOptionsForm::hideEvent(QHideEvent* e) {
    TForm::hideEvent(e);
    // Minimizing also hides the window, but it is not a closing, so nothing is stored for it.
    if (e->spontaneous()) return;
    // Closing stores the registry-kept controls, whichever button closed the window.
    QString error;
    if (!StoreRegistry(&error)) dialogs().Error(error);
}

// Plugin and program rows that were edited but not confirmed with OK are replaced here by what
// their files hold.
void TOptionsForm::RunShowSteps() {
    SetPluginRows(ReadPluginsIni());
    SetProgramRows(ReadProgramsIni());
    PageControl1->setCurrentIndex(EditorPage);
    FillTemplateList();
    LoadHtmlTemplate();
    GetExtensions();
    if (updatePluginsMenu) Guard(updatePluginsMenu);
    // Asked afresh at each showing instead of being kept as an option, since the entry lives
    // outside the program's own files.
    CheckBox3->setChecked(IsInContextMenu());
    CopyReplaceListsToPage();
    LoadMacros();
}

// ---------------------------------------------------------------- OK and Cancel

void TOptionsForm::ApplyToEditor() {
    // Without a host there is no editor to change, but OkBtnClick still goes on to write the
    // files.
    if (!HasHost()) return;
    TextEditor* ed = Host().Editor();
    ed->SetBackground(ColorPan->SelectionColor());
    ed->SetTextColor(ColorPan2->SelectionColor());
    QFont font = ed->TextFont();
    const QString name = FontComboBox1->currentText().trimmed();
    if (!name.isEmpty()) font.setFamily(name);
    font.setPointSize(SpinEdit2->value());
    ed->SetTextFont(font);
    // The getters read this window's controls, so the new choices count here before anything has
    // been written.
    Host().Doc().SetAutoSave(Options::AutoSaveOn(), Options::AutoSaveMinutes());
    TextEditor::GutterLook gutter;
    gutter.color = LineColor->SelectionColor();
    gutter.leftOffset = Left->value();
    gutter.rightOffset = Right->value();
    gutter.digits = Digit->value();
    gutter.visible = ShowLine->isChecked();
    gutter.lineNumbers = ShowNumber->isChecked();
    ed->SetGutter(gutter);
    // With the popup switched off the proposal is given no editor; the proposal itself may also be
    // absent.
    if (TCompletionProposal* c = CompletionProposal()) c->SetEditor(Options::AutoInsertOk() ? ed : nullptr);
    ApplySpellingOptions();
}

// The order is: editor, files whose failure keeps the window open, closing, then the two list
// files. The editor therefore has its new look even when a write stops the method. A failed first
// write skips the second of its pair, so the message shown is that of the first failure.
void TOptionsForm::OkBtnClick() {
    ApplyToEditor();
    QString error;
    // A file that can't be written stops here with the window open, so nothing typed is lost.
    if (!WriteParamIni(*this, &error) || !SaveExtensions(&error)) {
        dialogs().Error(error);
        return;
    }
    IntegrateIt(CheckBox3->isChecked()); // failures of the context-menu entry are ignored
    CancelBtnClick();
    // The rows are still in the list widgets after closing, but they must be written before the
    // next showing, because RunShowSteps refills the lists from these files.
    if (!WritePluginsIni(PluginRows(), &error) || !WriteProgramsIni(ProgramRows(), &error)) {
        dialogs().Error(error);
        return;
    }
    // Runs only after both lists were written, so a menu built from the plugin file gets the new
    // rows.
    if (updatePluginsMenu) updatePluginsMenu();
}

// The common way out for OK, Cancel and EditHtmlBtnClick. Closing a visible window leads to
// hideEvent, which does the storing; a window that is already hidden gets no hide event, so the
// controls are stored directly.
void TOptionsForm::CancelBtnClick() {
    if (isVisible()) {
        close(); // hiding stores the registry-kept controls
        return;
    }
    QString error;
    if (!StoreRegistry(&error)) dialogs().Error(error);
}

// ---------------------------------------------------------------- change actions

void TOptionsForm::CheckBox1Click() {
    SpinSave->setEnabled(CheckBox1->isChecked());
    Label7->setEnabled(CheckBox1->isChecked());
}

// Plugin support is switched in two places: the menu disappears, while the page's list and buttons
// stay visible but greyed out. Without a host just the page is updated.
void TOptionsForm::CheckBox4Click() {
    const bool on = CheckBox4->isChecked();
    if (HasHost())
        if (QMenu* m = Host().Menu(QStringLiteral("PluginsMnu"))) m->menuAction()->setVisible(on);
    // The casts give the elements one common type; a braced list of different pointer types cannot
    // be looped over.
    for (QWidget* w : {static_cast<QWidget*>(Plugins), static_cast<QWidget*>(AddPluginBtn),
                       static_cast<QWidget*>(AboutPluginBtn), static_cast<QWidget*>(DelPluginBtn)})
        w->setEnabled(on);
}

// ---------------------------------------------------------------- pages 8 and 9

namespace {
// The braces fill NamedFile by position, and SetRows puts the file in column 0 and the name in
// column 1. Columns and members must keep the same order, or a list that is read and written back
// comes out swapped.
std::vector<NamedFile> Rows(const QTreeWidget* list) {
    std::vector<NamedFile> rows;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        rows.push_back({list->topLevelItem(i)->text(0), list->topLevelItem(i)->text(1)});
    return rows;
}
void SetRows(QTreeWidget* list, const std::vector<NamedFile>& rows) {
    // Clearing deletes the old items; the new ones belong to the list once they are added.
    list->clear();
    for (const NamedFile& r : rows)
        list->addTopLevelItem(new QTreeWidgetItem(QStringList{r.file, r.name}));
}
void DeleteSelectedRow(QTreeWidget* list) {
    // Deleting an item also takes it out of its tree. The row is gone from the window alone until
    // OkBtnClick writes the list; after Cancel the next showing brings it back.
    if (QTreeWidgetItem* item = list->currentItem(); item && item->isSelected()) delete item;
}
} // namespace

std::vector<NamedFile> TOptionsForm::PluginRows() const {
    return Rows(Plugins);
}
std::vector<NamedFile> TOptionsForm::ProgramRows() const {
    return Rows(Programs);
}
void TOptionsForm::SetPluginRows(const std::vector<NamedFile>& rows) {
    SetRows(Plugins, rows);
}
void TOptionsForm::SetProgramRows(const std::vector<NamedFile>& rows) {
    SetRows(Programs, rows);
}
void TOptionsForm::DelPluginBtnClick() {
    DeleteSelectedRow(Plugins);
}
void TOptionsForm::DelProgBtnClick() {
    DeleteSelectedRow(Programs);
}

} // namespace bq

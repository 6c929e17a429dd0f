// The main window: construction, layout, status bar, timers and the ways the program ends.
#include "app/MainForm.h"
#include "app/Caption.h"
#include "app/MainWindow.h"

#include "platform/Dialogs.h"
#include "platform/KeyLocks.h"
#include "app/AppOptions.h"

#include <algorithm>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

namespace bq {

TMainForm* MainForm = nullptr;

namespace {
// The lock-key panels are refreshed on every key event and on this timer, which
// catches lock changes made while another program had the keyboard. A 1 ms timer
// would keep a core busy for nothing.
constexpr int kStatusRefreshMs = 250;
} // namespace

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent) {
    MainForm = this;
    SetHost(this);
    setObjectName("MainForm");
    setWindowTitle(ProgramCaption());
    resize(724, 506);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    // Top: the control bar with the toolbar.
    ControlBar1 = new QWidget(this);
    ControlBar1->setObjectName("ControlBar1");
    ControlBar1->setFixedHeight(30);
    auto* barLayout = new QHBoxLayout(ControlBar1);
    barLayout->setContentsMargins(0, 0, 0, 0);
    ToolBar1 = new QToolBar(ControlBar1);
    ToolBar1->setObjectName("ToolBar1");
    ToolBar1->setIconSize(QSize(16, 16));
    barLayout->addWidget(ToolBar1);

    // Middle: the main editor over the hidden second pane.
    RichEdit1 = new TextEditor(this);
    RichEdit1->setObjectName("RichEdit1");
    CompText = new TextEditor(this);
    CompText->setObjectName("CompText");
    RxSplitter1 = new QSplitter(Qt::Vertical, this);
    RxSplitter1->setObjectName("RxSplitter1");
    RxSplitter1->setHandleWidth(3);
    RxSplitter1->addWidget(RichEdit1);
    RxSplitter1->addWidget(CompText);
    RxSplitter1->setChildrenCollapsible(false);
    CompText->setMinimumHeight(1);
    CompText->hide();

    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(ControlBar1);
    column->addWidget(RxSplitter1, 1);
    setCentralWidget(central);

    document_ = new Document(*this, this);
    BuildStatusBar();
    BuildMenus();
    BuildToolBar();
    BuildPopupMenus();
    ReleaseMenuKeysFromEditors();
    ConnectDocumentItems();

    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setInterval(kStatusRefreshMs);
    connect(Timer1, &QTimer::timeout, this, &TMainForm::Timer1Timer);
    Timer1->start();

    connect(RichEdit1, &TextEditor::StatusChanged, this, &TMainForm::UpdateCaretPanel);
    connect(RichEdit1, &TextEditor::ModifiedChanged, this, &TMainForm::Timer1Timer);
    connect(document_, &Document::EncodingChanged, this, &TMainForm::UpdateEncodingPanel);
    qApp->installEventFilter(this);
    dialogs().ownWindowShown = [this] { document_->DeactivateAutoSave(); };

    // The command-line file is opened by start-up once every module has subscribed.
    CompText->resize(CompText->width(), 1);
    UpdateCaretPanel();
    UpdateEncodingPanel();
    Timer1Timer();
}

TMainForm::~TMainForm() {
    qApp->removeEventFilter(this);
    dialogs().ownWindowShown = nullptr;
    if (MainForm == this) MainForm = nullptr;
    if (HasHost() && &Host() == this) SetHost(nullptr);
}

void TMainForm::ConnectDocumentItems() {
    Document* d = document_;
    Connect("NewBtn", d, &Document::NewBtnClick);
    Connect("Open", d, &Document::FileOpen);
    Connect("ReopenBtn", d, &Document::ReopenBtnClick);
    Connect("Save", d, &Document::FileSave);
    Connect("SaveAs", d, &Document::FileSaveAs);
    Connect("SavSelAs", d, &Document::SavSelAsClick);
    Connect("N107", d, &Document::N107Click);
    Connect("AutoSave", d, &Document::AutoSaveClick);
    connect(d, &Document::AutoSaveChanged, Item("AutoSave"), &QAction::setChecked);
    Connect("ToUtf8", d, &Document::ConvertToUtf8Click);
    Connect("ToWin1251", d, &Document::ConvertToCp1251Click);
    Connect("ReopenWin1251", d, [d] { d->ReopenIn(TextEncoding::Cp1251); });
    Connect("ReopenUtf8", d, [d] { d->ReopenIn(TextEncoding::Utf8); });
    Connect("ReopenUtf16", d, [d] { d->ReopenIn(TextEncoding::Utf16LeBom); });
}

void TMainForm::SetCaption(const QString& caption) {
    // "[*]" is the window system's modified-mark placeholder; a file name holding
    // it is shown as it is.
    QString shown = caption;
    setWindowTitle(shown.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]")));
}

QAction* TMainForm::Item(const QString& name) const { return items_.value(name); }
QMenu* TMainForm::Menu(const QString& name) const { return menus_.value(name); }

void TMainForm::ReleaseMenuKeysFromEditors() {
    for (QAction* a : std::as_const(items_)) {
        const QKeySequence k = a->shortcut();
        if (k.isEmpty()) continue;
        const int key = k[0].toCombined();
        RichEdit1->ReleaseKey(key);
        CompText->ReleaseKey(key);
    }
}

// ---------------------------------------------------------------- status bar

void TMainForm::BuildStatusBar() {
    StatusBar1 = statusBar();
    StatusBar1->setObjectName("StatusBar1");
    StatusBar1->setSizeGripEnabled(true);
    const int widths[6] = {250, 50, 50, 50, 50, 100};
    // The longest text each panel shows: a panel is never narrower than that needs
    // in the window's font (Qt's default fonts are wider than the classic 8-point one).
    const QString longest[6] = {QStringLiteral("Строка 999    Позиция 999"), QStringLiteral("CAPS"),
                                QStringLiteral("SCROLL"),  QStringLiteral("NUM"),
                                QStringLiteral("Modified"), QStringLiteral("UTF-16LE BOM")};
    for (int i = 0; i < 6; ++i) {
        panels_[i] = new QLabel(StatusBar1);
        panels_[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        panels_[i]->setFrameShape(QFrame::Panel);
        panels_[i]->setFrameShadow(QFrame::Sunken);
        const int needed = panels_[i]->fontMetrics().horizontalAdvance(longest[i]) +
                           2 * (panels_[i]->frameWidth() + panels_[i]->margin()) + 6;
        panels_[i]->setFixedWidth(std::max(widths[i], needed));
        StatusBar1->addWidget(panels_[i]);
    }
}

QString TMainForm::PanelText(int panel) const {
    return panel >= 0 && panel < 6 ? panels_[panel]->text() : QString();
}

void TMainForm::UpdateEncodingPanel() {
    panels_[5]->setText(QString::fromLatin1(EncodingName(document_->Encoding())));
}

void TMainForm::UpdateCaretPanel() {
    // The widget's own line-and-index query walks the line a character at a
    // time through its message interface; on a very long line that is felt on
    // every caret move. The editor counts the characters in one call.
    const TextEditor::CaretPlace p = RichEdit1->Caret();
    panels_[0]->setText(QString::asprintf("Строка %3d    Позиция %3d", p.line + 1, p.column + 1));
}

void TMainForm::Timer1Timer() {
    const LockStates s = ReadLockStates();
    panels_[1]->setText(s.caps && !capsDown_ ? QStringLiteral("CAPS") : QString());
    panels_[2]->setText(s.scroll && !scrollDown_ ? QStringLiteral("SCROLL") : QString());
    panels_[3]->setText(s.num && !numDown_ ? QStringLiteral("NUM") : QString());
    panels_[4]->setText(RichEdit1->Modified() ? QStringLiteral("Modified") : QString());
}

bool TMainForm::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) {
        auto* k = static_cast<QKeyEvent*>(e);
        const bool down = e->type() == QEvent::KeyPress;
        if (k->key() == Qt::Key_CapsLock) capsDown_ = down;
        if (k->key() == Qt::Key_ScrollLock) scrollDown_ = down;
        if (k->key() == Qt::Key_NumLock) numDown_ = down;
        // The window previews keys: Esc anywhere in it ends the program when allowed.
        QWidget* w = qobject_cast<QWidget*>(watched);
        if (down && k->key() == Qt::Key_Escape && w && w->window() == this && AppOptions::EscExit()) {
            EndProgram();
            return true;
        }
        if (!k->isAutoRepeat()) QTimer::singleShot(0, this, &TMainForm::Timer1Timer);
    }
    return QMainWindow::eventFilter(watched, e);
}

// ---------------------------------------------------------------- showing, resizing, closing

void TMainForm::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    if (shownOnce_) return;
    shownOnce_ = true;
    RichEdit1->SetModified(false); // a file from the command line starts unmodified
    ToolBar1->setFixedWidth(ControlBar1->contentsRect().width());
    for (const auto& step : firstShowSteps_)
        Guard(step);
}

void TMainForm::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    ToolBar1->setFixedWidth(ControlBar1->contentsRect().width());
}

void TMainForm::closeEvent(QCloseEvent* e) {
    if (forceClose_) {
        e->accept();
        return;
    }
    bool allow = true;
    Guard([&] {
        if (RichEdit1->NoLines()) return; // no lines at all: nothing to lose
        if (!RichEdit1->Modified()) return;
        if (AppOptions::AutoExit()) {
            if (!document_->FileName().isEmpty()) document_->FileSave();
            if (RichEdit1->Modified() && !document_->FileName().isEmpty()) allow = false; // the save failed
            return;
        }
        // A save that did not happen keeps the window and the text.
        allow = document_->MayDiscard(ProgramName());
    });
    if (!allow) {
        e->ignore();
        return;
    }
    ended_ = true;
    RunCloseSteps();
    e->accept();
}

void TMainForm::EndProgram() {
    ended_ = true;
    forceClose_ = true;
    RunCloseSteps();
    close();
    QCoreApplication::quit();
}

void TMainForm::Exit1Click() {
    if (!document_->MayDiscard(QStringLiteral("Brisquill"))) return;
    EndProgram();
}

void TMainForm::RunCloseSteps() {
    for (auto step = closeSteps_.rbegin(); step != closeSteps_.rend(); ++step)
        Guard(*step);
}

CommandHost& CreateMainWindow() { return *new TMainForm(); }
void ShowMainWindow() { MainForm->show(); }
void DeleteMainWindow() { delete MainForm; }

} // namespace bq

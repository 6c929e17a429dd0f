/*
 * Shows a document's printed pages in a modal window with commands for paging, zooming and
 * printing. The constructor builds the toolbar, zoom menu and status bar; the preview widget comes
 * with the first Execute call, which supplies the printer, so the page and zoom commands check for
 * it first. Execute stores the editor and file name before the window is shown, because the widget
 * asks for its pages during the show, through a signal that leads to
 * DocumentPrinter::DrawDocument. The page number and zoom are read back from the widget, not kept
 * here.
 */
#include "export/PreviewForm.h"

#include "app/CommandHost.h"
#include "app/TextEditor.h"
#include "core/export/StyledText.h"
#include "export/DocumentPrinter.h"

#include <QAction>
#include <QGraphicsView>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPrintPreviewWidget>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace bq {

// Starts null and is used unchecked by PrintCommands::PrevBtnClick, so the form must be in place
// before the preview command can run.
TPreviewForm* PreviewForm = nullptr;

namespace {

// The two fitted modes are negative so that they can share one tag with the real percentages,
// which are positive.
constexpr int kWholePage = -1;
constexpr int kPageWidth = -2;
// These limits hold for clicks on the page; the menu's own percentages already lie within them.
constexpr int kMinPercent = 25;
constexpr int kMaxPercent = 400;

struct ZoomItem {
    const char* caption;
    int tag;
};
const ZoomItem kZoomItems[] = {
    {"Вся страница", kWholePage}, {"По длине страницы", kPageWidth}, {"25%", 25}, {"50%", 50},
    {"100%", 100},                {"200%", 200},                     {"400%", 400},
};

} // namespace

TPreviewForm::TPreviewForm(QWidget* parent) : TForm("PreviewForm", QStringLiteral("Предварительный просмотр"), parent) {
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    resize(516, 420);

    auto* toolbar = new QToolBar(this);
    toolbar->setObjectName("ToolBar1");
    toolbar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // The action is added to the form as well as to the toolbar, so its shortcut belongs to the
    // whole window and does not hang on the toolbar button. The style's standard icon stands in
    // where the desktop theme has none.
    auto add = [&](const char* name, const char* hint, const char* key, const char* icon, QStyle::StandardPixmap std) {
        auto* a = new QAction(QString::fromUtf8(hint), this);
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcut(QKeySequence(QString::fromLatin1(key)));
        a->setShortcutContext(Qt::WindowShortcut);
        a->setIcon(QIcon::fromTheme(QString::fromLatin1(icon), style()->standardIcon(std)));
        SetHint(a, QString::fromUtf8(hint));
        addAction(a);
        return a;
    };
    FirstCmd = add("FirstCmd", "Первая страница", "Alt+F", "go-first", QStyle::SP_MediaSkipBackward);
    PrevCmd = add("PrevCmd", "Предыдущая страница", "Alt+P", "go-previous", QStyle::SP_ArrowLeft);
    NextCmd = add("NextCmd", "Следующая страница", "Alt+N", "go-next", QStyle::SP_ArrowRight);
    LastCmd = add("LastCmd", "Последняя страница", "Alt+L", "go-last", QStyle::SP_MediaSkipForward);
    ZoomCmd = add("ZoomCmd", "Просмотр", "Alt+Z", "zoom-fit-best", QStyle::SP_FileDialogContentsView);
    PrintCmd = add("PrintCmd", "Распечатать документ", "Ctrl+P", "document-print", QStyle::SP_DialogSaveButton);
    CloseCmd = add("CloseCmd", "Закрыть окно", "Alt+C", "window-close", QStyle::SP_DialogCloseButton);

    ZoomMenu = new QMenu(this);
    ZoomMenu->setObjectName("ZoomMenu");
    for (const ZoomItem& z : kZoomItems) {
        QAction* a = ZoomMenu->addAction(QString::fromUtf8(z.caption));
        a->setData(z.tag);
        connect(a, &QAction::triggered, this, [this, tag = z.tag] { ZoomTo(tag); });
    }
    ZoomCmd->setMenu(ZoomMenu);

    toolbar->addAction(FirstCmd);
    toolbar->addAction(PrevCmd);
    toolbar->addAction(NextCmd);
    toolbar->addAction(LastCmd);
    toolbar->addSeparator();
    toolbar->addAction(ZoomCmd);
    // The toolbar makes the button when the action is added, so it can be fetched only after that.
    // With MenuButtonPopup the button itself runs ZoomCmd, which shows the whole page, and its
    // arrow opens ZoomMenu.
    zoomButton_ = qobject_cast<QToolButton*>(toolbar->widgetForAction(ZoomCmd));
    if (zoomButton_) zoomButton_->setPopupMode(QToolButton::MenuButtonPopup);
    toolbar->addSeparator();
    toolbar->addAction(PrintCmd);
    toolbar->addSeparator();
    toolbar->addAction(CloseCmd);

    connect(FirstCmd, &QAction::triggered, this, &TPreviewForm::FirstCmdExecute);
    connect(PrevCmd, &QAction::triggered, this, &TPreviewForm::PrevCmdExecute);
    connect(NextCmd, &QAction::triggered, this, &TPreviewForm::NextCmdExecute);
    connect(LastCmd, &QAction::triggered, this, &TPreviewForm::LastCmdExecute);
    connect(ZoomCmd, &QAction::triggered, this, &TPreviewForm::ZoomCmdExecute);
    connect(PrintCmd, &QAction::triggered, this, [this] { Guard([this] { PrintCmdExecute(); }); });
    connect(CloseCmd, &QAction::triggered, this, &TPreviewForm::CloseCmdExecute);

    auto* status = new QStatusBar(this);
    status->setObjectName("StatusBar1");
    status->setSizeGripEnabled(false);
    StatusPanel0 = new QLabel(status);
    StatusPanel0->setObjectName("StatusPanel0");
    StatusPanel0->setFixedWidth(400);
    StatusPanel1 = new QLabel(status);
    StatusPanel1->setObjectName("StatusPanel1");
    StatusPanel1->setFixedWidth(100);
    status->addWidget(StatusPanel0);
    status->addWidget(StatusPanel1);

    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
    // Execute relies on this order: it takes out the item at index 1, which must be the stretch
    // between toolbar and status bar.
    layout_->addWidget(toolbar);
    layout_->addStretch(1); // the preview goes here once there is a printer
    layout_->addWidget(status);
}

void TPreviewForm::SetHint(QAction* a, const QString& hint) {
    // "Short|Long": the short part is the tooltip, the long part the status text.
    const qsizetype bar = hint.indexOf(QLatin1Char('|'));
    // "Short|Long" has its bar at 5, so left(5) gives "Short" and mid(6) gives "Long"; a hint
    // without a bar serves as both.
    a->setToolTip(bar < 0 ? hint : hint.left(bar));
    a->setStatusTip(bar < 0 ? hint : hint.mid(bar + 1));
}

// The printer is taken from the first call only and stays bound to the widget, so later calls must
// pass the same one, and it must outlive the form's use of it. The editor and file name are
// replaced on each call.
void TPreviewForm::Execute(DocumentPrinter* printer, TextEditor* editor, const QString& docFileName) {
    if (!SynEditPrintPreview) {
        printer_ = printer;
        SynEditPrintPreview = new QPrintPreviewWidget(printer, this);
        madeOnFirstShow_ = true;
        SynEditPrintPreview->setObjectName("SynEditPrintPreview");
        // takeAt hands over ownership of the stretch, hence the delete; the preview then takes its
        // place and its stretch factor.
        delete layout_->takeAt(1);
        layout_->insertWidget(1, SynEditPrintPreview, 1);
        connect(SynEditPrintPreview, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter*) {
            // Reads editor_ when pages are wanted, not when connected, so this one connection
            // serves the editors of later calls too.
            if (editor_) printer_->DrawDocument(editor_);
        });
        connect(SynEditPrintPreview, &QPrintPreviewWidget::previewChanged, this, &TPreviewForm::ShowPageNumber);
        // A scroll area gets its mouse events on the viewport, so a filter on the view itself
        // would not see the clicks.
        if (auto* view = SynEditPrintPreview->findChild<QGraphicsView*>()) view->viewport()->installEventFilter(this);
    }
    editor_ = editor;
    docFileName_ = docFileName;
    // DrawDocument does not name the job, unlike PrintDocument, so the name is set here.
    printer_->setDocName(QString::fromStdString(ExportTitle(docFileName.toStdString())));
    SynEditPrintPreview->fitInView();
    setWindowState(windowState() | Qt::WindowMaximized);
    exec();
}

void TPreviewForm::showEvent(QShowEvent* e) {
    TForm::showEvent(e);
    if (!SynEditPrintPreview) return;
    // Pages are made anew before going to page 1, since the text or the page setup may have
    // changed since the last show.
    if (!madeOnFirstShow_) SynEditPrintPreview->updatePreview();
    madeOnFirstShow_ = false;
    SynEditPrintPreview->setCurrentPage(1);
    ShowPageNumber();
    // The printer may have been changed between shows, so the hint is set again each time. Both %1
    // marks take the same name.
    const QString name = printer_->printerName();
    SetHint(PrintCmd, name.isEmpty() ? QStringLiteral("Распечатать документ")
                                     : QStringLiteral("Print (%1)|Print the document on %1").arg(name));
}

bool TPreviewForm::event(QEvent* e) {
    // Hovering over an action sends its status tip up to the window. An empty tip, sent when the
    // mouse leaves, clears the panel.
    if (e->type() == QEvent::StatusTip) {
        StatusPanel0->setText(QStringLiteral("  ") + static_cast<QStatusTipEvent*>(e)->tip());
        return true;
    }
    return TForm::event(e);
}

bool TPreviewForm::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::MouseButtonPress && SynEditPrintPreview) {
        PageClicked(static_cast<QMouseEvent*>(e)->button());
        // The press is consumed, so the view does not also start its own handling of it, such as
        // dragging the page.
        return true;
    }
    return TForm::eventFilter(watched, e);
}

void TPreviewForm::ShowPageNumber() {
    StatusPanel1->setText(QStringLiteral(" Page: %1").arg(CurrentPage()));
}

int TPreviewForm::ZoomPercent() const {
    // Rounded to the nearest whole percent: a factor of 0.333 reads as 33. Before the first
    // preview it is 100.
    return SynEditPrintPreview ? qRound(SynEditPrintPreview->zoomFactor() * 100) : 100;
}
bool TPreviewForm::WholePage() const {
    return SynEditPrintPreview && SynEditPrintPreview->zoomMode() == QPrintPreviewWidget::FitInView;
}
int TPreviewForm::CurrentPage() const { return SynEditPrintPreview ? SynEditPrintPreview->currentPage() : 0; }
int TPreviewForm::PageCount() const { return SynEditPrintPreview ? SynEditPrintPreview->pageCount() : 0; }

void TPreviewForm::FirstCmdExecute() {
    if (SynEditPrintPreview) SynEditPrintPreview->setCurrentPage(1);
    ShowPageNumber();
}
void TPreviewForm::PrevCmdExecute() {
    // Paging stops at the ends instead of wrapping: on page 1 this asks for max(1, 0), which is 1.
    if (SynEditPrintPreview) SynEditPrintPreview->setCurrentPage(std::max(1, CurrentPage() - 1));
    ShowPageNumber();
}
void TPreviewForm::NextCmdExecute() {
    // On page 5 of 5 this asks for min(5, 6) and stays on 5.
    if (SynEditPrintPreview) SynEditPrintPreview->setCurrentPage(std::min(PageCount(), CurrentPage() + 1));
    ShowPageNumber();
}
void TPreviewForm::LastCmdExecute() {
    if (SynEditPrintPreview) SynEditPrintPreview->setCurrentPage(PageCount());
    ShowPageNumber();
}

void TPreviewForm::ZoomCmdExecute() { ZoomTo(kWholePage); }

void TPreviewForm::SetPercent(int percent) {
    if (!SynEditPrintPreview) return;
    // Leaves the fitted mode, so WholePage() turns false and the next left click doubles the zoom
    // instead of going to 100% again.
    SynEditPrintPreview->setZoomMode(QPrintPreviewWidget::CustomZoom);
    SynEditPrintPreview->setZoomFactor(percent / 100.0);
}

void TPreviewForm::ZoomTo(int tag) {
    if (!SynEditPrintPreview) return;
    if (tag == kWholePage) SynEditPrintPreview->fitInView();
    else if (tag == kPageWidth) SynEditPrintPreview->fitToWidth();
    else SetPercent(tag);
}

void TPreviewForm::PageClicked(Qt::MouseButton button) {
    if (!SynEditPrintPreview) return;
    // Left clicks from the whole page go 100, 200, 400 and stay at 400. Other buttons halve the
    // current zoom, a fitted one included, in whole numbers: 75 gives 37, and 37 gives 18, which
    // is raised to 25.
    if (button == Qt::LeftButton) SetPercent(WholePage() ? 100 : std::min(ZoomPercent() * 2, kMaxPercent));
    else SetPercent(std::max(ZoomPercent() / 2, kMinPercent));
}

void TPreviewForm::PrintCmdExecute() {
    // Both pointers are null until the first Execute. The job goes to the same printer that laid
    // out the preview.
    if (printer_ && editor_) printer_->PrintOrReport(editor_, docFileName_);
}

void TPreviewForm::CloseCmdExecute() { close(); }

} // namespace bq

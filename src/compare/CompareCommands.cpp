#include "compare/CompareCommands.h"

#include "app/CommandHost.h"
#include <QMainWindow>
#include "app/Document.h"
#include "app/TextEditor.h"
#include "platform/Codec.h"
#include "platform/Dialogs.h"
#include "settings/Options.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QMenuBar>
#include <QSpinBox>
#include <QSplitter>
#include <algorithm>
#include <string>

namespace bq {

namespace {

// The phrase measure can take a while on long texts; it runs on this thread.
struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace

CompareCommands::CompareCommands(CommandHost& host) : QObject(host.Window()), host_(host) {
    host_.Editor()->installEventFilter(this);
    host_.SecondPane()->installEventFilter(this);
}

SplitMode CompareCommands::Mode() const {
    if (host_.Item(QStringLiteral("SplitBtn"))->isChecked()) return SplitMode::Normal;
    if (host_.Item(QStringLiteral("SplitBtnC"))->isChecked()) return SplitMode::Compare;
    return SplitMode::Off;
}

// ---------------------------------------------------------------- split view

void CompareCommands::SplitBtnClick() {
    ShowSecondPane(host_.Item(QStringLiteral("SplitBtn"))->isChecked());
}

void CompareCommands::SplitBtnCClick() {
    ShowSecondPane(host_.Item(QStringLiteral("SplitBtnC"))->isChecked());
}

void CompareCommands::ListenForMirroring() {
    // Mirroring needs each edit's text, which the panes announce only on request.
    const bool mirror = MirrorsEdits(Mode());
    host_.Editor()->SetAfterEditNotices(mirror);
    host_.SecondPane()->SetAfterEditNotices(mirror);
}

void CompareCommands::ShowSecondPane(bool on) {
    TextEditor* second = host_.SecondPane();
    if (!on) {
        second->hide();
        second->resize(second->width(), 1);
        return;
    }
    // The pane keeps whatever text it had; only its look follows the main editor.
    TakeOverLook();
    const int client = host_.Window()->height() - host_.Window()->menuBar()->height();
    const int height = SecondPaneHeight(client);
    second->show();
    QSplitter* splitter = host_.PaneSplitter();
    const int total = splitter->height() - splitter->handleWidth();
    splitter->setSizes({std::max(1, total - height), height});
}

void CompareCommands::TakeOverLook() {
    TextEditor* main = host_.Editor();
    TextEditor* second = host_.SecondPane();
    second->SetTextFont(main->TextFont());
    second->SetTextColor(main->TextColor());
    second->SetBackground(main->Background());
    second->TakeGutterLookFrom(*main);
}

// ---------------------------------------------------------------- keeping the normal split in step

void CompareCommands::Mirror(TextEditor* from, TextEditor* to) {
    TextEditor* main = host_.Editor();
    TextEditor* second = host_.SecondPane();
    const unsigned long long fromBefore = (from == main ? mainInStep_ : secondInStep_);
    const unsigned long long toBefore = (to == main ? mainInStep_ : secondInStep_);
    // In step when this edit is the only change to either pane since they were
    // last equal; then the edit alone carries over, whatever the document's length.
    const bool known = (lastEdit_.type & QsciScintillaBase::SC_MOD_DELETETEXT) || lastEdit_.text; // an announced rewrite carries no text
    const bool inStep = known && from->ChangeCount() == fromBefore + 1 && to->ChangeCount() == toBefore &&
                        from->DocumentLineBreak() == to->DocumentLineBreak();
    if (inStep)
        to->RepeatEdit(lastEdit_.pos, lastEdit_.type, lastEdit_.text, lastEdit_.length, from->NoLines());
    else
        to->TakeTextFrom(*from); // as the widget holds it: a character with no Windows-1251 byte too
    mainInStep_ = main->ChangeCount();
    secondInStep_ = second->ChangeCount();
}

void CompareCommands::RichEdit1Change() {
    if (!MirrorsEdits(Mode())) return;
    TextEditor* second = host_.SecondPane();
    Mirror(host_.Editor(), second);
    second->PutCaret(secondCaret_);
}

void CompareCommands::CompTextChange() {
    if (!MirrorsEdits(Mode())) return;
    TextEditor* main = host_.Editor();
    Mirror(host_.SecondPane(), main);
    // Whole-text writes leave the modified flag alone, but this one is the
    // user's edit of the document made in the other view.
    main->SetModified(true);
    main->PutCaret(mainCaret_);
}

void CompareCommands::RichEdit1Exit() {
    mainCaret_ = host_.Editor()->Caret();
}

void CompareCommands::CompTextExit() {
    secondCaret_ = host_.SecondPane()->Caret();
}

bool CompareCommands::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::FocusOut) {
        if (watched == host_.Editor())
            RichEdit1Exit();
        else if (watched == host_.SecondPane())
            CompTextExit();
    }
    return QObject::eventFilter(watched, e);
}

// ---------------------------------------------------------------- compare commands

void CompareCommands::Tell(const std::string& message) {
    dialogs().Ask(BoxKind::Custom, AppTitle(), ToQt(message), BoxIcon::None, Ok);
}

void CompareCommands::CompBtn1Click() {
    const SplitMode mode = Mode();
    const std::string second = host_.SecondPane()->WholeText(), main = host_.Editor()->WholeText();
    // The options are read from their controls at the moment of use.
    const int relevLen = Options::RelevLen(), relevCompare = Options::RelevCompare();
    std::optional<std::string> message;
    if (ComparesPanes(mode) && second.size() + main.size() > phraseQuietChars_) {
        // As for the run measure: progress, and "Отмена" leaves everything as it was.
        const std::unique_ptr<ProgressWindow> progress = dialogs().ShowProgress(QStringLiteral("Сравнение текста..."));
        message = CompareCommand1(mode, second, main, relevLen, relevCompare,
                                  [&](std::uint64_t done, std::uint64_t total) { return progress->Step(done, total); });
    } else {
        WaitCursor wait;
        message = CompareCommand1(mode, second, main, relevLen, relevCompare);
    }
    if (message) Tell(*message);
}

void CompareCommands::CompBtn2Click() {
    const SplitMode mode = Mode();
    const std::string second = host_.SecondPane()->WholeText(), main = host_.Editor()->WholeText();
    std::optional<std::string> message;
    if (ComparesPanes(mode) && static_cast<std::uint64_t>(second.size()) * main.size() > progressCells_) {
        // Long enough to be worth stopping: a progress window keeps the
        // program painting, and "Отмена" leaves everything as it was.
        const std::unique_ptr<ProgressWindow> progress = dialogs().ShowProgress(QStringLiteral("Сравнение текста..."));
        message = CompareCommand2(mode, second, main,
                                  [&](std::uint64_t done, std::uint64_t total) { return progress->Step(done, total); });
    } else {
        WaitCursor wait;
        message = CompareCommand2(mode, second, main);
    }
    if (message) Tell(*message);
}

// ---------------------------------------------------------------- installation

void InstallCompareCommands(CommandHost& host) {
    auto* obj = new CompareCommands(host);
    host.Connect("SplitBtn", obj, &CompareCommands::SplitBtnClick);
    host.Connect("SplitBtnC", obj, &CompareCommands::SplitBtnCClick);
    host.Connect("CompBtn1", obj, &CompareCommands::CompBtn1Click);
    host.Connect("CompBtn2", obj, &CompareCommands::CompBtn2Click);
    // However the mode changes (a click, restored settings), the panes follow it.
    for (const char* name : {"SplitBtn", "SplitBtnC"})
        QObject::connect(host.Item(QString::fromLatin1(name)), &QAction::toggled, obj,
                         &CompareCommands::ListenForMirroring);
    obj->ListenForMirroring();

    auto onEdit = [obj](TextEditor* pane, void (CompareCommands::*slot)()) {
        QObject::connect(pane, &QsciScintillaBase::SCN_MODIFIED, obj,
                         [obj, pane, slot](int pos, int type, const char* text, int length, int, int, int, int, int, int) {
                             if (!pane->IsRecordedEdit(type)) return;
                             obj->lastEdit_ = {pos, type, length, text};
                             Guard([&] { (obj->*slot)(); });
                         });
    };
    onEdit(host.Editor(), &CompareCommands::RichEdit1Change);
    onEdit(host.SecondPane(), &CompareCommands::CompTextChange);
}

} // namespace bq

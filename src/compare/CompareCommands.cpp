#include "compare/CompareCommands.h"

#include "app/CommandHost.h"
#include "compare/DiffView.h"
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
#include <QTimer>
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
    if (pending_ && pending_->to == from) {
        // An edit of the other pane that was never completed, and this pane is
        // already changing: every edit starts by completing the one before
        // (EditStarting), so only a write that bypassed the pane's operations
        // gets here. The panes are out of step; the next edit copies the text.
        qWarning("split view: an edit began before the other view's edit was taken over");
        pending_.reset();
        mainInStep_ = secondInStep_ = ~0ULL;
        return;
    }
    CompleteMirror(); // the edit before this one is made by now
    TextEditor* main = host_.Editor();
    const unsigned long long fromBefore = (from == main ? mainInStep_ : secondInStep_);
    const unsigned long long toBefore = (to == main ? mainInStep_ : secondInStep_);
    // In step when this edit is the only change to either pane since they were
    // last equal; then the edit alone carries over, whatever the document's length.
    // Otherwise the other pane first takes the text as it stands before the edit
    // (edits are announced before they are made), then the edit.
    const bool inStep = from->ChangeCount() == fromBefore + 1 && to->ChangeCount() == toBefore &&
                        from->DocumentLineBreak() == to->DocumentLineBreak();
    if (!inStep) to->TakeTextFrom(*from); // as the widget holds it: a character with no Windows-1251 byte too
    pending_ = PendingEdit{from, to, lastEdit_.pos, lastEdit_.type, lastEdit_.length, from->ChangeCount()};
    if (lastEdit_.type & QsciScintillaBase::SC_MOD_DELETETEXT) {
        CompleteMirror(); // a deletion needs no text: the other pane takes it now
        return;
    }
    // An insertion's text is there once the edit is made: when the pane's edit
    // ends, at the next edit, or once the event that made it has been handled.
    QTimer::singleShot(0, this, [this] { Guard([this] { CompleteMirror(); }); });
}

void CompareCommands::CompleteMirror() {
    if (!pending_) return;
    const PendingEdit e = *pending_;
    pending_.reset();
    if (!MirrorsEdits(Mode())) return;
    if (e.from->ChangeCount() != e.fromCount) {
        // Something else changed the source since (a whole-text write in the
        // same command): the other pane takes its whole text.
        e.to->TakeTextFrom(*e.from);
    } else {
        const char* text = nullptr;
        if (e.type & QsciScintillaBase::SC_MOD_INSERTTEXT)
            text = reinterpret_cast<const char*>(e.from->SendScintilla(
                QsciScintillaBase::SCI_GETRANGEPOINTER, static_cast<unsigned long>(e.pos), e.length));
        e.to->RepeatEdit(e.pos, e.type, text, e.length, e.from->NoLines());
    }
    TextEditor* main = host_.Editor();
    mainInStep_ = main->ChangeCount();
    secondInStep_ = host_.SecondPane()->ChangeCount();
    if (e.to == main) {
        // Whole-text writes leave the modified flag alone, but this one is the
        // user's edit of the document made in the other view.
        main->SetModified(true);
        main->PutCaret(mainCaret_);
    } else {
        e.to->PutCaret(secondCaret_);
    }
}

void CompareCommands::RichEdit1Change() {
    if (!MirrorsEdits(Mode())) return;
    Mirror(host_.Editor(), host_.SecondPane());
}

void CompareCommands::CompTextChange() {
    if (!MirrorsEdits(Mode())) return;
    Mirror(host_.SecondPane(), host_.Editor());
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
    CompleteMirror();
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
    CompleteMirror();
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
    // Each pane's edit is taken over by the other when it ends, and any edit
    // still pending is taken over before a pane starts one of its own.
    for (TextEditor* pane : {host.Editor(), host.SecondPane()}) {
        QObject::connect(pane, &TextEditor::EditStarting, obj, [obj] { Guard([obj] { obj->CompleteMirror(); }); });
        QObject::connect(pane, &TextEditor::EditDone, obj, [obj] { Guard([obj] { obj->CompleteMirror(); }); });
    }

    auto onEdit = [obj](TextEditor* pane, void (CompareCommands::*slot)()) {
        QObject::connect(pane, &QsciScintillaBase::SCN_MODIFIED, obj,
                         [obj, pane, slot](int pos, int type, const char* text, int length, int, int, int, int, int, int) {
                             // Told before the change: the widget's notices after one
                             // cost time in proportion to the position (it counts the
                             // characters from the start for its accessibility layer).
                             if (!pane->IsRecordedEdit(type)) return;
                             const int edit = (type & QsciScintillaBase::SC_MOD_BEFOREINSERT)
                                                  ? QsciScintillaBase::SC_MOD_INSERTTEXT
                                                  : QsciScintillaBase::SC_MOD_DELETETEXT;
                             obj->lastEdit_ = {pos, edit, length, text};
                             Guard([&] { (obj->*slot)(); });
                         });
    };
    onEdit(host.Editor(), &CompareCommands::RichEdit1Change);
    onEdit(host.SecondPane(), &CompareCommands::CompTextChange);
    InstallDiffView(host);
}

} // namespace bq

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
    // In the normal split the second pane is a second view of the document.
    TextEditor::KeepInStep(host_.Editor(), host_.SecondPane(), [this] { return MirrorsEdits(Mode()); });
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

// ---------------------------------------------------------------- compare commands

void CompareCommands::Tell(const std::string& message) {
    dialogs().Ask(BoxKind::Custom, AppTitle(), ToQt(message), BoxIcon::None, Ok);
}

void CompareCommands::CompBtn1Click() {
    host_.Editor()->CatchUp();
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
    host_.Editor()->CatchUp();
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
    InstallDiffView(host);
}

} // namespace bq

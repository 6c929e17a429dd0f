// A macro script that upper-cases a 20 MB document, the whole run (the engine,
// the text out of the pane and into the script, the call into the program's case
// function, the text back as one undo step), against the menu command
// "Верхний регистр" over the whole text selected, in the same run.
// Both must leave the same text, or the program stops.
#include "app/CommandHost.h"
#include "app/MainForm.h"
#include "app/TextEditor.h"
#include "core/codec/Cp1251.h"
#include "scripts/ScriptRun.h"

#include "BenchWindows.h"
#include "RatioReporter.h"

#include <QAction>
#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <string>

namespace {

constexpr std::size_t kTextSize = 20 * 1024 * 1024;
const QString kScript = QStringLiteral("editor.setText(bq.upper(editor.text()));\n");

const std::string& Text() {
    static const std::string text = [] {
        const std::string line =
            bq::Utf8ToCp1251("Старый дом стоял у дороги, и в доме горел свет; a house by the road.\r\n");
        std::string t;
        t.reserve(kTextSize + line.size());
        while (t.size() < kTextSize)
            t += line;
        return t;
    }();
    return text;
}

bq::TextEditor* Pane() { return bq::MainForm->RichEdit1; }

void LoadText() {
    Pane()->SetWholeText(Text());
    Pane()->SetModified(false);
}

void MenuCommand() {
    Pane()->SelectAll();
    bq::MainForm->Item(QStringLiteral("N27"))->trigger();
}

void Script() {
    const bq::ScriptOutcome r = bq::RunScriptOnEditor(Pane(), kScript, QStringLiteral("upper.js"));
    if (r.kind != bq::ScriptOutcome::Kind::Done) {
        std::fprintf(stderr, "script failed: %s\n", r.Describe().toStdString().c_str());
        std::exit(1);
    }
}

void BM_UpperCaseMenu(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        LoadText();
        state.ResumeTiming();
        MenuCommand();
    }
}

void BM_UpperCaseScript(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        LoadText();
        state.ResumeTiming();
        Script();
    }
}

BENCHMARK(BM_UpperCaseMenu)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_UpperCaseScript)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    QTemporaryDir home;
    CreateBenchWindows(home);

    LoadText();
    MenuCommand();
    const std::string byMenu = Pane()->WholeText();
    LoadText();
    Script();
    if (Pane()->WholeText() != byMenu) {
        std::fprintf(stderr, "MISMATCH: the script's text differs from the menu command's\n");
        return 1;
    }

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    reporter.PrintRatio("Upper case of 20 MB, script / menu command", "BM_UpperCaseScript", "BM_UpperCaseMenu", 3.0);
    bq::DestroyWindows();
    benchmark::Shutdown();
    return 0;
}

// Work on a 100 MB document in the real main window (offscreen), each against a
// peer measured in the same run:
//   - a keystroke (and a caret step) into the 100 MB document against the same
//     into a 1 KB one, with the split view off and on;
//   - select all, upper case of the whole text and one code page conversion,
//     each against the core function alone on the same bytes.
#include "app/MainForm.h"
#include "app/TextEditor.h"
#include "codepages/CodepageCommands.h"
#include "core/codec/Cp1251.h"
#include "core/codepages/Converters.h"
#include "core/textops/Case.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QKeyEvent>
#include <QTemporaryDir>
#include "core/formats/DocumentText.h"
#include "BenchWindows.h"
#include "RatioReporter.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>

namespace {

constexpr std::size_t kBig = 100u << 20;
constexpr std::size_t kSmall = 1024;

std::string MakeText(std::size_t size) {
    const std::string line = bq::Utf8ToCp1251("В тихом океане под звёздами стоял корабль, the ship stood still 12345.\r\n");
    std::string t;
    t.reserve(size + line.size());
    while (t.size() < size) t += line;
    return t;
}

const std::string& BigText() {
    static const std::string t = MakeText(kBig);
    return t;
}
const std::string& SmallText() {
    static const std::string t = MakeText(kSmall);
    return t;
}

bq::TextEditor* Editor() { return bq::MainForm->RichEdit1; }

// As opening a file of these bytes leaves the pane.
void Load(const std::string& text) {
    Editor()->LoadDocument(bq::DocumentToEditor(text));
    Editor()->SetModified(false);
    // The caret in the middle of the text, as while editing.
    Editor()->PutCaret({Editor()->LineCount() / 2, 10});
    // The first paint after a load is part of loading, not of the first key.
    for (int i = 0; i < 3; ++i) {
        bq::MainForm->repaint();
        QApplication::processEvents();
    }
}

void SetSplit(bool on) {
    QAction* split = bq::MainForm->Item(QStringLiteral("SplitBtn"));
    if (split->isChecked() != on) split->trigger();
    QApplication::processEvents();
}

void Key(int key, const QString& text, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(Editor(), &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods, text);
    QApplication::sendEvent(Editor(), &release);
    // Whatever the key queued (status panels, timers due now) runs as it would.
    QApplication::processEvents();
}

// Lets the event loop run for `ms` milliseconds.
void Settle(int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        QApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(5);
    }
}

void Typing(benchmark::State& state, const std::string& text, bool split) {
    Load(text);
    SetSplit(split);
    // The first edit after a load (or after the split view starts mirroring)
    // moves the buffer's gap once, and starts the recovery copy's base, which is
    // written a slice at a time between events (bench_typing_pauses measures
    // those stalls); the aim is the cost of each key after that.
    Key(Qt::Key_A, QStringLiteral("ы"));
    Key(Qt::Key_Backspace, QString());
    Settle(4000);
    for (auto _ : state) {
        Key(Qt::Key_A, QStringLiteral("ы"));
        Key(Qt::Key_Backspace, QString());
    }
    SetSplit(false);
}

void BM_TypeSmall(benchmark::State& s) { Typing(s, SmallText(), false); }
void BM_TypeBig(benchmark::State& s) { Typing(s, BigText(), false); }
void BM_TypeSmallSplit(benchmark::State& s) { Typing(s, SmallText(), true); }
void BM_TypeBigSplit(benchmark::State& s) { Typing(s, BigText(), true); }

void CaretSteps(benchmark::State& state, const std::string& text) {
    Load(text);
    // Steps that stay on the screen in both documents: a 1 KB document has no
    // lines below the window to scroll to, so a step that scrolls the large one
    // would measure the scroll (its repaint), not the document's size.
    const Qt::Key steps[] = {Qt::Key_Right, Qt::Key_Down, Qt::Key_Left, Qt::Key_Up};
    std::size_t k = 0;
    for (auto _ : state) {
        Key(steps[k % 4], QString(), k % 8 < 4 ? Qt::ShiftModifier : Qt::NoModifier);
        ++k;
    }
}
void BM_CaretSmall(benchmark::State& s) { CaretSteps(s, SmallText()); }
void BM_CaretBig(benchmark::State& s) { CaretSteps(s, BigText()); }

// ---------------------------------------------------------------- whole-text commands

void BM_CoreUpperCase(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(bq::SystemUpperCase(BigText()).data());
}
void BM_CoreWinToKoi(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(bq::Convert(BigText(), bq::Converter{bq::ConverterKind::WinToKoi}).data());
}

// The same conversion on the text as the editor holds it: UTF-8 out to Windows-1251,
// the table, and back to UTF-8, all in the core. What the command costs above this is
// the widget's own part (taking the old text into the undo history, line indexes).
void BM_CoreWinToKoiThroughUtf8(benchmark::State& state) {
    const std::string utf8 = bq::DocumentToEditor(BigText()).utf8;
    for (auto _ : state) {
        const std::string bytes = bq::EditorToDocument(utf8, bq::LineBreak::CRLF, false);
        const std::string koi = bq::Convert(bytes, bq::Converter{bq::ConverterKind::WinToKoi});
        benchmark::DoNotOptimize(bq::CommandTextToEditor(koi, bq::LineBreak::CRLF).data());
    }
}

// What "detect the code page on opening" adds to opening 100 MB: for text in
// KOI8-R, detection and the recoding of the whole text; for Windows-1251, the look.
void DetectOnOpen(benchmark::State& state, const std::string& text) {
    auto* commands = bq::MainForm->findChild<bq::TCodepageCommands*>(QStringLiteral("CodepageCommands"));
    for (auto _ : state) {
        state.PauseTiming();
        Load(text);
        state.ResumeTiming();
        commands->DetectOnOpen();
    }
}
void BM_DetectOnOpenKoi(benchmark::State& state) {
    static const std::string koi = bq::Convert(BigText(), bq::Converter{bq::ConverterKind::WinToKoi});
    DetectOnOpen(state, koi);
}
void BM_DetectOnOpenWin(benchmark::State& state) { DetectOnOpen(state, BigText()); }
void BM_Load(benchmark::State& state) {
    for (auto _ : state) Load(BigText());
}

void BM_SelectAll(benchmark::State& state) {
    Load(BigText());
    for (auto _ : state) {
        bq::MainForm->Item(QStringLiteral("SelectAll"))->trigger();
        QApplication::processEvents();
        state.PauseTiming();
        Editor()->PutCaret({0, 0});
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

void BM_UpperCaseCommand(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        Load(BigText());
        Editor()->SelectAll();
        QApplication::processEvents();
        state.ResumeTiming();
        bq::MainForm->Item(QStringLiteral("N27"))->trigger();
        QApplication::processEvents();
    }
}

void BM_WinToKoiCommand(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        Load(BigText());
        state.ResumeTiming();
        bq::MainForm->Item(QStringLiteral("WinToKoi"))->trigger();
        QApplication::processEvents();
    }
}

} // namespace

int main(int argc, char** argv) {
    bq::StartWithLargePages(argv); // as the editor does
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    QTemporaryDir home;
    ShowBenchWindows(home);

    const auto ms = benchmark::kMillisecond;
    benchmark::RegisterBenchmark("BM_TypeSmall", BM_TypeSmall)->Unit(benchmark::kMicrosecond)->UseRealTime();
    benchmark::RegisterBenchmark("BM_TypeBig", BM_TypeBig)->Unit(benchmark::kMicrosecond)->UseRealTime();
    benchmark::RegisterBenchmark("BM_TypeSmallSplit", BM_TypeSmallSplit)->Unit(benchmark::kMicrosecond)->UseRealTime();
    benchmark::RegisterBenchmark("BM_TypeBigSplit", BM_TypeBigSplit)->Unit(benchmark::kMicrosecond)->UseRealTime();
    benchmark::RegisterBenchmark("BM_CaretSmall", BM_CaretSmall)->Unit(benchmark::kMicrosecond)->UseRealTime();
    benchmark::RegisterBenchmark("BM_CaretBig", BM_CaretBig)->Unit(benchmark::kMicrosecond)->UseRealTime();
    benchmark::RegisterBenchmark("BM_CoreUpperCase", BM_CoreUpperCase)->Unit(ms)->UseRealTime()->Iterations(3);
    benchmark::RegisterBenchmark("BM_UpperCaseCommand", BM_UpperCaseCommand)->Unit(ms)->UseRealTime()->Iterations(3);
    benchmark::RegisterBenchmark("BM_CoreWinToKoi", BM_CoreWinToKoi)->Unit(ms)->UseRealTime()->Iterations(3);
    benchmark::RegisterBenchmark("BM_WinToKoiCommand", BM_WinToKoiCommand)->Unit(ms)->UseRealTime()->Iterations(3);
    benchmark::RegisterBenchmark("BM_CoreWinToKoiThroughUtf8", BM_CoreWinToKoiThroughUtf8)
        ->Unit(ms)
        ->UseRealTime()
        ->Iterations(3);
    benchmark::RegisterBenchmark("BM_Load", BM_Load)->Unit(ms)->UseRealTime()->Iterations(3);
    benchmark::RegisterBenchmark("BM_DetectOnOpenKoi", BM_DetectOnOpenKoi)->Unit(ms)->UseRealTime()->Iterations(3);
    benchmark::RegisterBenchmark("BM_DetectOnOpenWin", BM_DetectOnOpenWin)->Unit(ms)->UseRealTime()->Iterations(3);
    benchmark::RegisterBenchmark("BM_SelectAll", BM_SelectAll)->Unit(ms)->UseRealTime()->Iterations(3);

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    reporter.PrintRatio("keystroke, 100 MB / 1 KB", "BM_TypeBig", "BM_TypeSmall", 2);
    reporter.PrintRatio("keystroke in the split view, 100 MB / 1 KB", "BM_TypeBigSplit", "BM_TypeSmallSplit", 2);
    reporter.PrintRatio("caret steps, 100 MB / 1 KB", "BM_CaretBig", "BM_CaretSmall", 2);
    reporter.PrintRatio("upper case command / core function", "BM_UpperCaseCommand", "BM_CoreUpperCase", 5);
    reporter.PrintRatio("WinToKoi command / core function", "BM_WinToKoiCommand", "BM_CoreWinToKoi", 5);
    reporter.PrintRatio("WinToKoi command / core conversion through UTF-8", "BM_WinToKoiCommand",
                        "BM_CoreWinToKoiThroughUtf8", 2);
    reporter.PrintRatio("select all (100 MB) / core upper case", "BM_SelectAll", "BM_CoreUpperCase", 5);
    bq::DestroyWindows();
    benchmark::Shutdown();
    return 0;
}

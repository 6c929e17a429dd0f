// A document that is one very long line, in the real main window (offscreen):
// loading it against loading the same bytes as short lines, and End, caret
// steps and a keystroke at its end against the same on a 1 KB line.
// BQ_LONG_LINE_MB sets the long line's size (default 16), BQ_PIECE_LIMIT the length of
// the pieces it is shown in.
#include "app/MainForm.h"
#include "app/TextEditor.h"
#include "core/codec/Cp1251.h"
#include "core/formats/DocumentText.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QTemporaryDir>
#include "BenchWindows.h"
#include "RatioReporter.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::size_t LongSize() {
    const char* mb = std::getenv("BQ_LONG_LINE_MB");
    const long n = mb ? std::atol(mb) : 16;
    return static_cast<std::size_t>(n > 0 ? n : 16) << 20;
}

// `size` bytes of words; with `breakEvery` > 0 a CR LF after about that many bytes.
std::string MakeText(std::size_t size, std::size_t breakEvery) {
    const std::string words = bq::Utf8ToCp1251("В тихом океане под звёздами стоял корабль, the ship stood still 12345. ");
    std::string t;
    t.reserve(size + words.size() + 2);
    std::size_t sinceBreak = 0;
    while (t.size() < size) {
        t += words;
        sinceBreak += words.size();
        if (breakEvery && sinceBreak >= breakEvery) {
            t += "\r\n";
            sinceBreak = 0;
        }
    }
    return t + "\r\n";
}

const std::string& LongLine() {
    static const std::string t = MakeText(LongSize(), 0);
    return t;
}
const std::string& ShortLines() {
    static const std::string t = MakeText(LongSize(), 70);
    return t;
}
const std::string& KiloLine() {
    static const std::string t = MakeText(1024, 0);
    return t;
}

bq::TextEditor* Editor() { return bq::MainForm->RichEdit1; }

void Paint() {
    bq::MainForm->repaint();
    QApplication::processEvents();
}

// As opening a file of these bytes fills the pane.
void Load(const std::string& text) {
    Editor()->LoadDocument(bq::DocumentToEditor(text));
    Editor()->SetModified(false);
    Editor()->PutCaret({0, 0});
    Paint();
}

void Key(int key, const QString& text, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(Editor(), &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods, text);
    QApplication::sendEvent(Editor(), &release);
    Paint();
}

void Loading(benchmark::State& state, const std::string& text) {
    for (auto _ : state) Load(text);
}
void BM_LoadShortLines(benchmark::State& s) { Loading(s, ShortLines()); }
void BM_LoadLongLine(benchmark::State& s) { Loading(s, LongLine()); }

void GoingToEnd(benchmark::State& state, const std::string& text) {
    Load(text);
    for (auto _ : state) {
        Key(Qt::Key_Home, QString());
        Key(Qt::Key_End, QString());
    }
}
void BM_EndKiloLine(benchmark::State& s) { GoingToEnd(s, KiloLine()); }
void BM_EndLongLine(benchmark::State& s) { GoingToEnd(s, LongLine()); }

// Typing and caret steps at the end of the line, where a column is largest.
void TypingAtEnd(benchmark::State& state, const std::string& text) {
    Load(text);
    Key(Qt::Key_End, QString());
    Key(Qt::Key_A, QStringLiteral("ы"));
    Key(Qt::Key_Backspace, QString());
    for (auto _ : state) {
        Key(Qt::Key_A, QStringLiteral("ы"));
        Key(Qt::Key_Backspace, QString());
    }
}
void BM_TypeKiloLine(benchmark::State& s) { TypingAtEnd(s, KiloLine()); }
void BM_TypeLongLine(benchmark::State& s) { TypingAtEnd(s, LongLine()); }

void CaretAtEnd(benchmark::State& state, const std::string& text) {
    Load(text);
    Key(Qt::Key_End, QString());
    for (auto _ : state) {
        Key(Qt::Key_Left, QString());
        Key(Qt::Key_Right, QString());
    }
}
void BM_CaretKiloLine(benchmark::State& s) { CaretAtEnd(s, KiloLine()); }
void BM_CaretLongLine(benchmark::State& s) { CaretAtEnd(s, LongLine()); }

} // namespace

int main(int argc, char** argv) {
    bq::StartWithLargePages(argv); // as the editor does
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    QTemporaryDir home;
    ShowBenchWindows(home);
    // BQ_PIECE_LIMIT tries another piece length for very long lines.
    if (const char* limit = std::getenv("BQ_PIECE_LIMIT")) Editor()->SetPieceLimit(std::atol(limit));

    const auto ms = benchmark::kMillisecond;
    auto add = [&](const char* name, void (*fn)(benchmark::State&), int iterations) {
        auto* b = benchmark::RegisterBenchmark(name, fn)->Unit(ms)->UseRealTime();
        if (iterations) b->Iterations(iterations);
    };
    add("BM_LoadShortLines", BM_LoadShortLines, 2);
    add("BM_LoadLongLine", BM_LoadLongLine, 2);
    add("BM_EndKiloLine", BM_EndKiloLine, 0);
    add("BM_EndLongLine", BM_EndLongLine, 3);
    add("BM_TypeKiloLine", BM_TypeKiloLine, 0);
    add("BM_TypeLongLine", BM_TypeLongLine, std::getenv("BQ_LONG_KEYS") ? std::atoi(std::getenv("BQ_LONG_KEYS")) : 3);
    add("BM_CaretKiloLine", BM_CaretKiloLine, 0);
    add("BM_CaretLongLine", BM_CaretLongLine, 3);

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    reporter.PrintRatio("load, one long line / short lines", "BM_LoadLongLine", "BM_LoadShortLines", 1.5);
    reporter.PrintRatio("Home + End, long line / 1 KB line", "BM_EndLongLine", "BM_EndKiloLine", 2);
    reporter.PrintRatio("keystroke at the end, long / 1 KB line", "BM_TypeLongLine", "BM_TypeKiloLine", 2);
    reporter.PrintRatio("caret steps at the end, long / 1 KB line", "BM_CaretLongLine", "BM_CaretKiloLine", 2);
    bq::DestroyWindows();
    benchmark::Shutdown();
    return 0;
}

// Checking spelling as you type costs the same whatever the document's size: a
// keystroke into a 100 MB document (Russian and English prose, a few typos) with
// checking on, against the same keystroke with checking off, and against a
// keystroke into a 1 KB document with checking on. Every key runs the event loop,
// so the check the key schedules is part of its cost.
#include "app/MainForm.h"
#include "app/TextEditor.h"
#include "core/codec/Cp1251.h"
#include "core/formats/DocumentText.h"
#include "settings/OptionsForm.h"
#include "spelling/PaneSpelling.h"
#include "spelling/SpellingCommands.h"
#include "spelling/SpellService.h"
#include "BenchWindows.h"
#include "RatioReporter.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

constexpr std::size_t kBig = 100u << 20;
constexpr std::size_t kSmall = 1024;

std::string MakeText(std::size_t size) {
    const std::string line = bq::Utf8ToCp1251(
        "В тихом океане под звёздами стоял корабль, the ship stood still, и ветер превет не дул.\r\n");
    std::string t;
    t.reserve(size + line.size());
    while (t.size() < size)
        t += line;
    return t;
}

bq::TextEditor* Editor() { return bq::MainForm->RichEdit1; }

void SetChecking(bool on) {
    bq::OptionsForm->findChild<QCheckBox*>("SpellCheck")->setChecked(on);
    bq::TheSpellService()->ApplyOptions();
    QApplication::processEvents();
}

void Load(const std::string& text) {
    Editor()->LoadDocument(bq::DocumentToEditor(text));
    Editor()->SetModified(false);
    Editor()->PutCaret({Editor()->LineCount() / 2, 10});
    for (int i = 0; i < 3; ++i) {
        bq::MainForm->repaint();
        QApplication::processEvents();
    }
}

void Key(int key, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(Editor(), &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(Editor(), &release);
    QApplication::processEvents();
}

void Typing(benchmark::State& state, std::size_t size, bool checking) {
    static std::string big = MakeText(kBig), small = MakeText(kSmall);
    Load(size == kBig ? big : small);
    SetChecking(checking);
    Key(Qt::Key_A, QStringLiteral("ы"));
    Key(Qt::Key_Backspace, QString());
    for (auto _ : state) {
        Key(Qt::Key_A, QStringLiteral("ы"));
        Key(Qt::Key_Backspace, QString());
        // A blank ends the word: the word before it is judged, as when writing.
        Key(Qt::Key_Space, QStringLiteral(" "));
        Key(Qt::Key_Backspace, QString());
    }
}

void BM_TypeBigChecking(benchmark::State& s) { Typing(s, kBig, true); }
void BM_TypeBigNotChecking(benchmark::State& s) { Typing(s, kBig, false); }
void BM_TypeSmallChecking(benchmark::State& s) { Typing(s, kSmall, true); }

} // namespace

int main(int argc, char** argv) {
    bq::StartWithLargePages(argv); // as the editor does
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    QTemporaryDir home;
    ShowBenchWindows(home);
    if (!bq::TheSpellService()->Get()) {
        std::fprintf(stderr, "no hunspell dictionary installed: run scripts/install-deps\n");
        return 1;
    }

    const auto us = benchmark::kMicrosecond;
    benchmark::RegisterBenchmark("BM_TypeBigNotChecking", BM_TypeBigNotChecking)->Unit(us)->UseRealTime();
    benchmark::RegisterBenchmark("BM_TypeBigChecking", BM_TypeBigChecking)->Unit(us)->UseRealTime();
    benchmark::RegisterBenchmark("BM_TypeSmallChecking", BM_TypeSmallChecking)->Unit(us)->UseRealTime();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    reporter.PrintRatio("keystroke into 100 MB, checking on / off", "BM_TypeBigChecking", "BM_TypeBigNotChecking", 1.2);
    reporter.PrintRatio("keystroke with checking on, 100 MB / 1 KB", "BM_TypeBigChecking", "BM_TypeSmallChecking", 2);
    bq::DestroyWindows();
    benchmark::Shutdown();
    return 0;
}

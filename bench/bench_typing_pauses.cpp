// Typing with pauses into a 100 MB document, in the real main window (offscreen):
// 20 keys, each followed by a pause longer than the recovery copy's delay, so
// every pause brings the copy up to date. The figure is the longest stall of the
// event loop over the whole run (a watchdog timer ticking every 5 ms measures
// how late it comes), against the same typing into a 1 KB document.
#include "app/MainForm.h"
#include "app/TextEditor.h"
#include "core/codec/Cp1251.h"
#include "core/formats/DocumentText.h"
#include "BenchWindows.h"
#include "RatioReporter.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

constexpr int kKeys = 20;
constexpr int kPauseMs = 2500; // the copy is brought up to date 2 s after typing pauses
constexpr int kTickMs = 5;

std::string MakeText(std::size_t size) {
    const std::string line = bq::Utf8ToCp1251("В тихом океане под звёздами стоял корабль, the ship stood still 12345.\r\n");
    std::string t;
    t.reserve(size + line.size());
    while (t.size() < size) t += line;
    return t;
}

bq::TextEditor* Editor() { return bq::MainForm->RichEdit1; }

// The longest time the event loop did not come round, in milliseconds, while
// kKeys keys are typed into the document `size` bytes long with pauses between.
double LongestStall(std::size_t size) {
    {
        const std::string text = MakeText(size);
        Editor()->LoadDocument(bq::DocumentToEditor(text));
    }
    Editor()->SetModified(false);
    Editor()->PutCaret({Editor()->LineCount() / 2, 10});
    for (int i = 0; i < 3; ++i) {
        bq::MainForm->repaint();
        QApplication::processEvents();
    }

    QEventLoop loop;
    QElapsedTimer clock;
    qint64 last = 0, longest = 0;
    QTimer watchdog;
    watchdog.setTimerType(Qt::PreciseTimer);
    watchdog.setInterval(kTickMs);
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        longest = std::max(longest, now - last - qint64(kTickMs) * 1000000);
        last = now;
    });
    int typed = 0;
    QTimer keys;
    keys.setInterval(kPauseMs);
    QObject::connect(&keys, &QTimer::timeout, [&] {
        if (typed == kKeys) return loop.quit();
        ++typed;
        QApplication::postEvent(Editor(), new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("ы")));
        QApplication::postEvent(Editor(), new QKeyEvent(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QStringLiteral("ы")));
    });
    clock.start();
    watchdog.start();
    keys.start();
    QTimer::singleShot(0, [&] { keys.timeout({}); }); // the first key at once
    loop.exec();
    return double(longest) / 1e6;
}

void Typing(benchmark::State& state, std::size_t size) {
    for (auto _ : state) {
        const double ms = LongestStall(size);
        state.SetIterationTime(ms / 1000);
        state.counters["stall_ms"] = ms;
    }
    // Saved away: the next run starts without a copy.
    Editor()->SetModified(false);
}

} // namespace

int main(int argc, char** argv) {
    bq::StartWithLargePages(argv); // as the editor does
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    QTemporaryDir home;
    ShowBenchWindows(home);

    benchmark::RegisterBenchmark("BM_PausedTypingSmall", [](benchmark::State& s) { Typing(s, 1024); })
        ->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
    benchmark::RegisterBenchmark("BM_PausedTypingBig", [](benchmark::State& s) { Typing(s, 100u << 20); })
        ->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    const auto big = reporter.seconds.find("BM_PausedTypingBig"), small = reporter.seconds.find("BM_PausedTypingSmall");
    if (big != reporter.seconds.end() && small != reporter.seconds.end()) {
        std::printf("%-48s %8.1f ms (aim: at most 100 ms)%s\n", "longest stall typing with pauses, 100 MB",
                    big->second * 1000, big->second <= 0.1 ? "" : "  ABOVE AIM");
        std::printf("%-48s %8.1f ms\n", "longest stall typing with pauses, 1 KB", small->second * 1000);
        std::printf("%-48s %8.2fx\n", "longest stall, 100 MB / 1 KB", big->second / std::max(small->second, 1e-6));
    }
    bq::DestroyWindows();
    benchmark::Shutdown();
    return 0;
}

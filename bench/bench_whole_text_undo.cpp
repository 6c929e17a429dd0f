// Memory of commands that rewrite the whole text of a 100 MB document, now that each
// is one undo step (the undo history keeps the old text): the growth of the
// process's peak and of its lasting resident memory, as multiples of the text's
// size, for a whole-text command (code page conversion), a line-by-line one (sort)
// and, as the peer, the memory the document itself takes when it is loaded.
#include "app/MainForm.h"
#include "app/TextEditor.h"
#include "core/codec/Cp1251.h"
#include "core/formats/DocumentText.h"
#include "BenchWindows.h"

#include <QAction>
#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <fstream>
#include <string>

namespace {

constexpr std::size_t kBig = 100u << 20;

const std::string& BigText() {
    static const std::string t = [] {
        const std::string line =
            bq::Utf8ToCp1251("В тихом океане под звёздами стоял корабль, the ship stood still 12345.\r\n");
        std::string s;
        s.reserve(kBig + line.size());
        for (unsigned i = 0; s.size() < kBig; ++i) s += std::to_string(i * 2654435761u % 1000003) + line;
        return s;
    }();
    return t;
}

// Resident and peak resident memory, in bytes.
long long Status(const char* field) {
    std::ifstream in("/proc/self/status");
    std::string key;
    long long kb = 0;
    while (in >> key) {
        if (key == field) {
            in >> kb;
            return kb * 1024;
        }
        in.ignore(1 << 10, '\n');
    }
    return 0;
}

// From here the peak is measured afresh.
void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

bq::TextEditor* Editor() { return bq::MainForm->RichEdit1; }

void Settle() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

struct Growth {
    double peak = 0, kept = 0;
};

template <class F> Growth Measure(F&& run) {
    Settle();
    const long long before = Status("VmRSS:");
    ResetPeak();
    run();
    Settle();
    return {double(Status("VmHWM:") - before), double(Status("VmRSS:") - before)};
}

void Report(benchmark::State& state, const Growth& g) {
    const double size = double(BigText().size());
    state.counters["peak_x_text"] = g.peak / size;
    state.counters["kept_x_text"] = g.kept / size;
    state.counters["peak_MB"] = g.peak / (1 << 20);
    state.counters["kept_MB"] = g.kept / (1 << 20);
}

void Empty() {
    Editor()->ClearAll();
    Editor()->SetModified(false);
    Settle();
}

void BM_LoadDocument(benchmark::State& state) {
    Growth g;
    for (auto _ : state) {
        Empty();
        g = Measure([] { Editor()->LoadDocument(bq::DocumentToEditor(BigText())); });
    }
    Report(state, g);
}

void Command(benchmark::State& state, const char* item) {
    Growth g;
    for (auto _ : state) {
        state.PauseTiming();
        Empty();
        Editor()->LoadDocument(bq::DocumentToEditor(BigText()));
        state.ResumeTiming();
        g = Measure([item] { bq::MainForm->Item(QString::fromLatin1(item))->trigger(); });
    }
    Report(state, g);
}

void BM_WinToKoiCommand(benchmark::State& s) { Command(s, "WinToKoi"); }
void BM_SortCommand(benchmark::State& s) { Command(s, "SortMnu"); }

} // namespace

int main(int argc, char** argv) {
    bq::StartWithLargePages(argv); // as the editor does
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    QTemporaryDir home;
    CreateBenchWindows(home);
    bq::MainForm->show();
    QApplication::processEvents();
    BigText();

    const auto ms = benchmark::kMillisecond;
    benchmark::RegisterBenchmark("BM_LoadDocument", BM_LoadDocument)->Unit(ms)->UseRealTime()->Iterations(1);
    benchmark::RegisterBenchmark("BM_WinToKoiCommand", BM_WinToKoiCommand)->Unit(ms)->UseRealTime()->Iterations(1);
    benchmark::RegisterBenchmark("BM_SortCommand", BM_SortCommand)->Unit(ms)->UseRealTime()->Iterations(1);
    benchmark::RunSpecifiedBenchmarks();
    bq::DestroyWindows();
    benchmark::Shutdown();
    return 0;
}

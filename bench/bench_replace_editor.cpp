// "Заменить все" over 10 MB of Russian text in the editor pane, the whole command
// (the text out of the pane, the search, the one edit back with its undo record),
// against a plain std::string find/replace loop over the same text in the same run.
// After the command the pane must hold the loop's text, and one undo must bring the
// original back, or the program stops.
#include "app/MainForm.h"
#include "app/TextEditor.h"
#include "core/codec/Cp1251.h"
#include "find/ReplaceForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include "BenchWindows.h"
#include "RatioReporter.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>

namespace {

constexpr std::size_t kTextSize = 10 * 1024 * 1024;
const std::string kFind = bq::Utf8ToCp1251("дом");
const std::string kReplacement = bq::Utf8ToCp1251("здание");

const std::string& Text() {
    static const std::string text = [] {
        const std::string line =
            bq::Utf8ToCp1251("Старый дом стоял у дороги, и в доме горел свет; домик рядом пустовал.\r\n");
        std::string t;
        t.reserve(kTextSize + line.size());
        while (t.size() < kTextSize)
            t += line;
        return t;
    }();
    return text;
}

std::string ReplaceLoop(const std::string& text) {
    std::string out;
    out.reserve(text.size() + text.size() / 4);
    std::size_t copied = 0;
    for (std::size_t s = text.find(kFind); s != std::string::npos; s = text.find(kFind, copied)) {
        out.append(text, copied, s - copied);
        out += kReplacement;
        copied = s + kFind.size();
    }
    out.append(text, copied);
    return out;
}

void BM_StdStringReplaceLoop(benchmark::State& state) {
    for (auto _ : state) {
        std::string out = ReplaceLoop(Text());
        benchmark::DoNotOptimize(out.data());
    }
}

void LoadText() {
    bq::MainForm->RichEdit1->SetWholeText(Text());
    bq::MainForm->RichEdit1->SetSelectionOffsets(0, 0);
}

void ReplaceAllCommand() {
    emit bq::ReplaceForm->ReplaceRequested(false, true);
}

void BM_ReplaceAllInEditor(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        LoadText();
        state.ResumeTiming();
        ReplaceAllCommand();
    }
}


BENCHMARK(BM_StdStringReplaceLoop)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReplaceAllInEditor)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    bq::StartWithLargePages(argv); // as the editor does
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    QTemporaryDir home;
    CreateBenchWindows(home);
    bq::ReplaceForm->FindText->setText(QString::fromUtf8("дом"));
    bq::ReplaceForm->ReplaceText->setText(QString::fromUtf8("здание"));
    bq::ReplaceForm->MatchCase->setChecked(true);
    bq::ReplaceForm->WholeWord->setChecked(false);

    // The command's result against the loop's, and one undo step back.
    LoadText();
    ReplaceAllCommand();
    bq::TextEditor* e = bq::MainForm->RichEdit1;
    // The pane holds the text without its last line break.
    const bool same = e->SearchText() + "\r\n" == ReplaceLoop(Text());
    e->Undo();
    const bool undone = e->SearchText() + "\r\n" == Text();
    if (!same || !undone) {
        std::fprintf(stderr, "MISMATCH: %s\n", same ? "one undo does not restore the text" : "texts differ");
        return 1;
    }

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto peer = reporter.seconds.find("BM_StdStringReplaceLoop");
    const auto ours = reporter.seconds.find("BM_ReplaceAllInEditor");
    if (peer != reporter.seconds.end() && ours != reporter.seconds.end())
        std::printf("\nReplace all in the editor on 10 MB: %.1f ms, %.1fx the std::string loop's %.1f ms "
                    "(aim: under one second)%s\n",
                    ours->second * 1000, ours->second / peer->second, peer->second * 1000,
                    ours->second < 1.0 ? "" : "  ABOVE AIM");
    bq::DestroyWindows();
    benchmark::Shutdown();
    return 0;
}

// Converting a folder of 1,000 small Russian KOI8-R files to UTF-8 in place:
// brisquill-tool recode --in-place against the shell loop a user writes without
// it, iconv into a temporary file and mv over the original, over the same files.
// The files are written afresh before every run, outside the timing.
#include "core/codepages/Recode.h"
#include "core/codec/Cp1251.h"

#include "RatioReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr int kFiles = 1000;

std::string g_tool;

const fs::path& Folder() {
    static const fs::path dir = [] {
        std::string tmpl = (fs::temp_directory_path() / "bq-recode-bench-XXXXXX").string();
        return fs::path(mkdtemp(tmpl.data()));
    }();
    return dir;
}

// About 1-3 KB each, different lengths, the way a folder of old notes looks.
void WriteFiles() {
    const std::string sentence = bq::Utf8ToCp1251(
        "Утро выдалось холодным и ясным. Над рекой ещё висел туман, а в низинах трава была белой от инея.\r\n");
    const std::string koi = bq::RecodePage(sentence, bq::CodePage::Win1251, bq::CodePage::Koi8R);
    fs::remove_all(Folder() / "files");
    fs::create_directories(Folder() / "files");
    for (int i = 0; i < kFiles; ++i) {
        std::string text;
        for (int k = 0; k < 10 + i % 20; ++k)
            text += koi;
        std::ofstream(Folder() / "files" / ("note" + std::to_string(i) + ".txt"), std::ios::binary) << text;
    }
}

void Run(benchmark::State& state, const std::string& command) {
    for (auto _ : state) {
        state.PauseTiming();
        WriteFiles();
        state.ResumeTiming();
        if (std::system(command.c_str()) != 0) state.SkipWithError(("failed: " + command).c_str());
    }
    state.SetItemsProcessed(state.iterations() * kFiles);
}

void BM_ToolInPlace(benchmark::State& s) {
    Run(s, "'" + g_tool + "' recode --in-place --from KOI8-R --to UTF-8 '" + (Folder() / "files").string() +
               "'/*.txt > /dev/null");
}

void BM_ToolInPlaceDetecting(benchmark::State& s) {
    Run(s, "'" + g_tool + "' recode --in-place --to UTF-8 -r '" + (Folder() / "files").string() + "' > /dev/null");
}

void BM_IconvMvLoop(benchmark::State& s) {
    Run(s, "for f in '" + (Folder() / "files").string() +
               "'/*.txt; do iconv -f KOI8-R -t UTF-8 \"$f\" > \"$f.tmp\" && mv \"$f.tmp\" \"$f\" || exit 1; done");
}

BENCHMARK(BM_ToolInPlace)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_ToolInPlaceDetecting)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_IconvMvLoop)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    // brisquill-tool sits beside this program in the build's bin folder.
    g_tool = (fs::canonical("/proc/self/exe").parent_path() / "brisquill-tool").string();
    if (!fs::exists(g_tool)) {
        std::fprintf(stderr, "%s not found: build brisquill-tool first\n", g_tool.c_str());
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nRatios, 1,000 files in place (peer time / our time):\n");
    auto ratio = [&](const char* what, const char* ours, const char* peer) {
        const auto o = reporter.seconds.find(ours), p = reporter.seconds.find(peer);
        if (o == reporter.seconds.end() || p == reporter.seconds.end() || o->second <= 0) return;
        std::printf("  %-58s %6.1fx\n", what, p->second / o->second);
    };
    ratio("recode --in-place --from KOI8-R vs iconv + mv loop", "BM_ToolInPlace", "BM_IconvMvLoop");
    ratio("recode --in-place, detecting each file, vs iconv + mv loop", "BM_ToolInPlaceDetecting", "BM_IconvMvLoop");
    std::error_code ec;
    fs::remove_all(Folder(), ec);
    benchmark::Shutdown();
    return 0;
}

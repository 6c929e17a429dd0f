// Opening a 100 MB Windows-1251 file into the editor and saving it back,
// against copying the same file with cp in the same run.
#include "app/TextEditor.h"
#include "core/formats/DocumentText.h"
#include "core/formats/FileIO.h"

#include <QApplication>
#include "RatioReporter.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

fs::path dir;
std::string source, target, copyTarget;

void MakeFixture() {
    dir = fs::temp_directory_path() / ("bqbench-" + std::to_string(getpid()));
    fs::create_directories(dir);
    source = (dir / "big.txt").string();
    target = (dir / "saved.txt").string();
    copyTarget = (dir / "copy.txt").string();
    // Russian prose-like lines in Windows-1251, about 100 MB.
    const std::string line = "\xc2 \xf2\xe8\xf5\xee\xec \xee\xea\xe5\xe0\xed\xe5 \xef\xee\xe4 \xe7\xe2\xb8\xe7\xe4\xe0\xec\xe8 "
                             "\xf1\xf2\xee\xff\xeb \xea\xee\xf0\xe0\xe1\xeb\xfc, the ship stood still 12345.\r\n";
    std::string data;
    data.reserve(100u << 20);
    while (data.size() < (100u << 20)) data += line;
    if (!bq::WriteFileAtomic(source, data)) std::abort();
}

void BM_OpenAndSaveInEditor(benchmark::State& state) {
    bq::TextEditor editor;
    for (auto _ : state) {
        std::string bytes;
        if (!bq::ReadFileBytes(source, bytes)) state.SkipWithError("read failed");
        editor.LoadDocument(bq::DocumentToEditor(bytes));
        bytes.clear();
        if (!bq::WriteFileAtomic(target, editor.DocumentBytes())) state.SkipWithError("write failed");
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(fs::file_size(source)));
}

void BM_CopyWithCp(benchmark::State& state) {
    const std::string cmd = "cp '" + source + "' '" + copyTarget + "'";
    for (auto _ : state) {
        if (std::system(cmd.c_str()) != 0) state.SkipWithError("cp failed");
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(fs::file_size(source)));
}


} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    MakeFixture();
    benchmark::RegisterBenchmark("BM_OpenAndSaveInEditor", BM_OpenAndSaveInEditor)
        ->Unit(benchmark::kMillisecond)->Iterations(3);
    benchmark::RegisterBenchmark("BM_CopyWithCp", BM_CopyWithCp)->Unit(benchmark::kMillisecond)->Iterations(3);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double ours = reporter.seconds["BM_OpenAndSaveInEditor"];
    const double peer = reporter.seconds["BM_CopyWithCp"];
    if (peer > 0) std::printf("open+save / cp = %.2fx (aim: under 10x)\n", ours / peer);
    fs::remove_all(dir);
    return 0;
}

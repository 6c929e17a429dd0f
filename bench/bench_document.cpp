// Opening a 100 MB Windows-1251 file into the editor and saving it back,
// against copying the same file with cp and syncing the copy, in the same run.
// Also prints the time of each phase of one open and save, and with --once does
// a single open and save (for measuring peak memory from outside).
#include "app/TextEditor.h"
#include "core/formats/DocumentText.h"
#include "core/formats/FileIO.h"

#include <QApplication>
#include <QElapsedTimer>
#include "RatioReporter.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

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
    const std::string cmd = "cp '" + source + "' '" + copyTarget + "' && sync '" + copyTarget + "'";
    for (auto _ : state) {
        if (std::system(cmd.c_str()) != 0) state.SkipWithError("cp failed");
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(fs::file_size(source)));
}


// One open and save, phase by phase, as the document object runs them.
void PrintPhases() {
    bq::TextEditor editor;
    QElapsedTimer t;
    std::vector<std::pair<const char*, double>> phases;
    auto lap = [&](const char* name) { phases.emplace_back(name, t.nsecsElapsed() / 1e6); t.restart(); };
    t.start();
    std::string bytes;
    if (!bq::ReadFileBytes(source, bytes)) std::abort();
    lap("read");
    bq::EditorText text = bq::DocumentToEditor(bytes);
    bytes = std::string();
    lap("decode (Windows-1251 to UTF-8, breaks)");
    editor.LoadDocument(text);
    text = bq::EditorText();
    lap("editor insert");
    const char* p = reinterpret_cast<const char*>(editor.SendScintilla(QsciScintillaBase::SCI_GETCHARACTERPOINTER));
    const std::string_view buffer(p, static_cast<std::size_t>(editor.length()));
    lap("fetch the text back (pointer, no copy)");
    const std::string out = bq::EditorToDocument(buffer, editor.DocumentLineBreak(), editor.NoLines());
    lap("encode (UTF-8 to Windows-1251, breaks)");
    if (!bq::WriteFileAtomic(target, out)) std::abort();
    lap("write, sync and rename");
    double total = 0;
    std::printf("\nOpen and save of %.0f MB, by phase:\n", fs::file_size(source) / 1048576.0);
    for (const auto& [name, ms] : phases) {
        std::printf("  %-42s %8.1f ms\n", name, ms);
        total += ms;
    }
    std::printf("  %-42s %8.1f ms\n\n", "total", total);
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    MakeFixture();
    if (argc > 1 && std::string(argv[1]) == "--once") {
        bq::TextEditor editor;
        std::string bytes;
        if (!bq::ReadFileBytes(source, bytes)) std::abort();
        bq::EditorText text = bq::DocumentToEditor(bytes);
        bytes = std::string();
        editor.LoadDocument(text);
        text = bq::EditorText();
        if (!bq::WriteFileAtomic(target, editor.DocumentBytes())) std::abort();
        fs::remove_all(dir);
        return 0;
    }
    PrintPhases();
    benchmark::RegisterBenchmark("BM_OpenAndSaveInEditor", BM_OpenAndSaveInEditor)
        ->Unit(benchmark::kMillisecond)->Iterations(3);
    benchmark::RegisterBenchmark("BM_CopyWithCp", BM_CopyWithCp)->Unit(benchmark::kMillisecond)->Iterations(3);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double ours = reporter.seconds["BM_OpenAndSaveInEditor"];
    const double peer = reporter.seconds["BM_CopyWithCp"];
    if (peer > 0) std::printf("open+save / (cp + sync) = %.2fx (aim: under 10x)\n", ours / peer);
    fs::remove_all(dir);
    return 0;
}

// Opening a 100 MB Windows-1251 file into the editor and saving it back,
// against copying the same file with cp and syncing the copy, in the same run.
// Both go the way the document object goes: a census pass over the file, then
// read, decode and insert a piece at a time, then encode and write likewise.
// Also prints the time of each phase of one open and save, and with --once does
// a single open and save (for measuring peak memory from outside).
#include "app/TextEditor.h"
#include "core/formats/DocumentPieces.h"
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

// The census pass the document object makes before loading.
bq::DocumentCensus Census() {
    bq::FileReader reader;
    if (!reader.Open(source, bq::kDocumentPiece)) std::abort();
    bq::DocumentCensus census;
    while (const auto piece = reader.Next()) census.Add(*piece);
    return census;
}

// Read, decode and hand to the editor, a piece at a time, as opening does.
void LoadInPieces(bq::TextEditor& editor, const bq::DocumentCensus& census) {
    bq::FileReader reader;
    if (!reader.Open(source, bq::kDocumentPiece)) std::abort();
    bq::Cp1251DocumentDecoder decoder(census.Style());
    std::string text;
    editor.LoadDocumentPieces(census.Style(), census.Size() == 0, census.EditorSize(),
                              [&]() -> std::optional<std::string_view> {
                                  const auto piece = reader.Next();
                                  if (!piece) return std::nullopt;
                                  return decoder.Decode(*piece, text);
                              });
}

// Encode and write, a piece at a time, as saving does.
bool SaveInPieces(const bq::TextEditor& editor) {
    bq::UnfitChars unfit;
    return bq::WriteFileAtomic(target, editor.DocumentBytePieces(bq::TextEncoding::Cp1251, unfit)).ok;
}

void BM_OpenAndSaveInEditor(benchmark::State& state) {
    bq::TextEditor editor;
    for (auto _ : state) {
        LoadInPieces(editor, Census());
        if (!SaveInPieces(editor)) state.SkipWithError("write failed");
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
    const bq::DocumentCensus census = Census();
    lap("census pass (read, break style, size)");
    LoadInPieces(editor, census);
    lap("read + decode + editor insert, in pieces");
    if (!SaveInPieces(editor)) std::abort();
    lap("encode + write + sync + rename, in pieces");
    std::vector<std::pair<const char*, double>> parts;
    {
        // The conversions alone, in the same pieces, for the share they take.
        bq::FileReader reader;
        if (!reader.Open(source, bq::kDocumentPiece)) std::abort();
        bq::Cp1251DocumentDecoder decoder(census.Style());
        std::string text;
        t.restart();
        while (const auto piece = reader.Next()) {
            benchmark::DoNotOptimize(decoder.Decode(*piece, text));
        }
        parts.emplace_back("of which read + decode", t.nsecsElapsed() / 1e6);
        bq::UnfitChars unfit;
        const bq::PieceSource pieces = editor.DocumentBytePieces(bq::TextEncoding::Cp1251, unfit);
        t.restart();
        while (pieces()) {
        }
        parts.emplace_back("of which encode", t.nsecsElapsed() / 1e6);
    }
    double total = 0;
    std::printf("\nOpen and save of %.0f MB, by phase:\n", fs::file_size(source) / 1048576.0);
    for (const auto& [name, ms] : phases) {
        std::printf("  %-42s %8.1f ms\n", name, ms);
        total += ms;
    }
    std::printf("  %-42s %8.1f ms\n", "total", total);
    for (const auto& [name, ms] : parts) std::printf("    %-40s %8.1f ms\n", name, ms);
    std::printf("\n");
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    MakeFixture();
    if (argc > 1 && std::string(argv[1]) == "--once") {
        bq::TextEditor editor;
        LoadInPieces(editor, Census());
        if (!SaveInPieces(editor)) std::abort();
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

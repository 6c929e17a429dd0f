// Writing and reading a compressed document of about 50 MB of text, against
// zlib's own compress2 and uncompress on the same text in the same run (the peers
// read and write the file the same way, so only the compression code differs).
#include "core/formats/FileIO.h"
#include "core/zup/Zup.h"

#include "RatioReporter.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// MakeFixture fills this and the three strings below once, before the benchmarks run; they all
// share them. The text must stay unchanged afterwards, since the readers check sizes against it.
fs::path dir;
// Two paths, so that the peer's writes never replace the file both read benchmarks take their
// input from.
std::string text, zupPath, peerPath;

// Prose-like lines of Russian and English words in a pseudo-random order, so the
// text compresses about as well as real documents do (three to four times).
std::string MakeText(std::size_t size) {
    // The words are raw single-byte literals, appended as they stand with no conversion.
    const char* words[] = {"\xe2",
                           "\xe8",
                           "\xed\xe5",
                           "\xed\xe0",
                           "\xf7\xf2\xee",
                           "\xee\xed",
                           "\xea\xee\xf0\xe0\xe1\xeb\xfc",
                           "\xec\xee\xf0\xe5",
                           "\xe4\xee\xec",
                           "\xe3\xee\xf0\xee\xe4",
                           "\xe2\xf0\xe5\xec\xff",
                           "\xf1\xf2\xee\xff\xeb",
                           "the",
                           "ship",
                           "stood",
                           "still",
                           "under",
                           "stars",
                           "and",
                           "of",
                           "\xc2\xf1\xb8",
                           "\xd0\xee\xf1\xf1\xe8\xff",
                           "2024",
                           "17",
                           "\xe4\xe5\xed\xfc"};
    const std::size_t n = sizeof words / sizeof words[0];
    std::string out;
    // The last pass starts below the requested size and adds one short word and at most three more
    // bytes, so the spare 100 bytes rule out a reallocation.
    out.reserve(size + 100);
    // A fixed seed gives the same text in every run. It must not be zero: the shifts and xors
    // below would then yield zero for ever.
    std::uint64_t state = 88172645463325252ull;
    std::size_t lineLen = 0;
    while (out.size() < size) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        out += words[state % n];
        // Each word counts as 8 whatever its real length, so a line ends at the ninth word at the
        // latest (9 * 8 = 72 > 70), or earlier when the state is a multiple of 97.
        lineLen += 8;
        if (lineLen > 70 || state % 97 == 0) {
            out += ".\r\n";
            lineLen = 0;
        } else {
            // Uses higher bits than the word choice does, so commas, about one in eleven, are not
            // tied to particular words.
            out += (state >> 20) % 11 == 0 ? ", " : " ";
        }
    }
    return out;
}

void MakeFixture() {
    // The process id keeps runs going on at the same time out of each other's folder.
    dir = fs::temp_directory_path() / ("bqbench-zup-" + std::to_string(getpid()));
    fs::create_directories(dir);
    text = MakeText(50u << 20);
    zupPath = (dir / "doc.zup").string();
    peerPath = (dir / "peer.zup").string();
    // Written here as well, so the read benchmarks have their file even when a filter leaves out
    // BM_WriteZup.
    if (!bq::WriteZup(zupPath, bq::kZupDefaultPosition, text)) std::abort();
}

void BM_WriteZup(benchmark::State& state) {
    for (auto _ : state)
        if (!bq::WriteZup(zupPath, bq::kZupDefaultPosition, text)) state.SkipWithError("write failed");
    // Counts unpacked bytes, as the other three do, so the rates can be compared directly.
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

void BM_Compress2AndWrite(benchmark::State& state) {
    for (auto _ : state) {
        // In: the room in the buffer, the worst case for this input. Out: the packed length. It is
        // therefore set anew on every pass.
        uLongf size = compressBound(static_cast<uLong>(text.size()));
        std::unique_ptr<char[]> out(new char[size]); // not zero-filled: the peer touches only what it writes
        if (compress2(reinterpret_cast<Bytef*>(out.get()), &size, reinterpret_cast<const Bytef*>(text.data()),
                      static_cast<uLong>(text.size()), Z_DEFAULT_COMPRESSION) != Z_OK)
            state.SkipWithError("compress2 failed");
        if (!bq::WriteFileAtomic(peerPath, std::string_view(out.get(), size)))
            state.SkipWithError("write failed");
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

void BM_ReadZup(benchmark::State& state) {
    for (auto _ : state) {
        bq::ZupReadResult r = bq::ReadZup(zupPath);
        // Only the status and the length are checked, not the characters.
        if (r.status != bq::ZupStatus::Ok || r.text.size() != text.size()) state.SkipWithError("read failed");
        benchmark::DoNotOptimize(r.text.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

// The peer is told the unpacked size, which a reader of a real file does not know.
void BM_ReadAndUncompress(benchmark::State& state) {
    for (auto _ : state) {
        std::string packed;
        // The same file BM_ReadZup reads. Its bytes go to uncompress from the very first, so this
        // works only while WriteZup's output begins with a zlib stream.
        if (!bq::ReadFileBytes(zupPath, packed)) state.SkipWithError("read failed");
        uLongf size = static_cast<uLongf>(text.size());
        std::unique_ptr<char[]> out(new char[size]);
        if (uncompress(reinterpret_cast<Bytef*>(out.get()), &size,
                       reinterpret_cast<const Bytef*>(packed.data()),
                       static_cast<uLong>(packed.size())) != Z_OK)
            state.SkipWithError("uncompress failed");
        benchmark::DoNotOptimize(out.get());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}


} // namespace

int main(int argc, char** argv) {
    MakeFixture();
    benchmark::RegisterBenchmark("BM_WriteZup", BM_WriteZup)->Unit(benchmark::kMillisecond)->Iterations(3);
    benchmark::RegisterBenchmark("BM_Compress2AndWrite", BM_Compress2AndWrite)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    benchmark::RegisterBenchmark("BM_ReadZup", BM_ReadZup)->Unit(benchmark::kMillisecond)->Iterations(5);
    benchmark::RegisterBenchmark("BM_ReadAndUncompress", BM_ReadAndUncompress)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(5);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto ratio = [&](const char* ours, const char* peer, const char* label) {
        // A benchmark that did not run has no entry; operator[] then gives 0, and the check below
        // drops the line instead of dividing by it.
        const double a = reporter.seconds[ours], b = reporter.seconds[peer];
        // Our time over the peer's: 1.10 s against 1.00 s prints 1.10x, and below 1 we are faster.
        // The aim is only printed; missing it does not change the exit code.
        if (a > 0 && b > 0) std::printf("%s = %.2fx (aim: within 1.10x)\n", label, a / b);
    };
    ratio("BM_WriteZup", "BM_Compress2AndWrite", "WriteZup / compress2+write");
    ratio("BM_ReadZup", "BM_ReadAndUncompress", "ReadZup / read+uncompress");
    // Needs the packed file, so it comes before the folder is removed.
    std::printf("text %zu bytes, packed %zu bytes\n", text.size(),
                static_cast<std::size_t>(fs::file_size(zupPath)));
    fs::remove_all(dir);
    return 0;
}

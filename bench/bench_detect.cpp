// The UTF-8 check that runs over a whole file on open, against a plain loop that
// touches every byte once, on 64 MB of Russian UTF-8 text and of ASCII; and the
// detector's decision on its 64 KB sample. The check should keep up at 1 GB/s or
// better; the ratio to the plain loop says how this machine compares.
#include "core/codec/Cp1251.h"
#include "core/codepages/DetectCodePage.h"
#include "core/codepages/Utf8Check.h"

#include "RatioReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

constexpr std::size_t kSize = std::size_t(64) << 20;

std::string Repeat(const std::string& piece) {
    std::string s;
    s.reserve(kSize + piece.size());
    while (s.size() < kSize)
        s += piece;
    s.resize(kSize - kSize % piece.size()); // whole sentences: still valid UTF-8
    return s;
}

const std::string& RussianUtf8() {
    static const std::string text = Repeat(
        bq::Cp1251ToUtf8("\xD3\xF2\xF0\xEE \xE2\xFB\xE4\xE0\xEB\xEE\xF1\xFC \xF5\xEE\xEB\xEE\xE4\xED\xFB\xEC \xE8 "
                         "\xFF\xF1\xED\xFB\xEC. \xCD\xE0\xE4 \xF0\xE5\xEA\xEE\xE9 \xE5\xF9\xB8 \xE2\xE8\xF1\xE5\xEB "
                         "\xF2\xF3\xEC\xE0\xED \x97 \xE2 1987 \xE3\xEE\xE4\xF3.\r\n"));
    return text;
}

const std::string& Ascii() {
    static const std::string text = Repeat("The quick brown fox jumps over the lazy dog, 1987.\r\n");
    return text;
}

void Bytes(benchmark::State& state, const std::string& text) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void CheckUtf8(benchmark::State& state, const std::string& text) {
    for (auto _ : state) {
        bool ok = bq::IsValidUtf8(text);
        benchmark::DoNotOptimize(ok);
        if (!ok) state.SkipWithError("not UTF-8");
    }
    Bytes(state, text);
}

// The peer: every byte read once, in order, with one operation each that
// depends on the byte (as the check's state machine does).
void PlainLoop(benchmark::State& state, const std::string& text) {
    for (auto _ : state) {
        unsigned state8 = 0;
        for (unsigned char c : text) {
            state8 = (state8 ^ c) + 1;
            benchmark::DoNotOptimize(state8);
        }
    }
    Bytes(state, text);
}

void BM_Utf8CheckRussian(benchmark::State& s) { CheckUtf8(s, RussianUtf8()); }
void BM_PlainLoopRussian(benchmark::State& s) { PlainLoop(s, RussianUtf8()); }
void BM_Utf8CheckAscii(benchmark::State& s) { CheckUtf8(s, Ascii()); }
void BM_PlainLoopAscii(benchmark::State& s) { PlainLoop(s, Ascii()); }

void BM_DetectSample(benchmark::State& state) {
    const std::string sample = bq::Utf8ToCp1251(RussianUtf8().substr(0, bq::kDetectSampleLength));
    for (auto _ : state) {
        auto d = bq::DetectCodePage(sample);
        benchmark::DoNotOptimize(d.confidence);
    }
    Bytes(state, sample);
}

BENCHMARK(BM_Utf8CheckRussian)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PlainLoopRussian)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Utf8CheckAscii)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PlainLoopAscii)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_DetectSample)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter(RatioClock::Cpu);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nUTF-8 check on 64 MB (plain loop time / check time; check speed, aim 1 GB/s):\n");
    const struct {
        const char* what;
        const char* check;
        const char* loop;
    } rows[] = {
        {"Russian UTF-8", "BM_Utf8CheckRussian", "BM_PlainLoopRussian"},
        {"ASCII", "BM_Utf8CheckAscii", "BM_PlainLoopAscii"},
    };
    for (const auto& r : rows) {
        auto a = reporter.seconds.find(r.check), b = reporter.seconds.find(r.loop);
        if (a == reporter.seconds.end() || b == reporter.seconds.end()) continue;
        const double gbs = static_cast<double>(kSize) / a->second / 1e9;
        std::printf("  %-14s %6.2fx the plain loop, %5.2f GB/s%s\n", r.what, b->second / a->second, gbs,
                    gbs >= 1 ? "" : "  BELOW AIM");
    }
    benchmark::Shutdown();
    return 0;
}

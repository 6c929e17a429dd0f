// The Windows-1251 conversion that reports characters that do not fit, against
// the one that does not look. (The UTF-8 check has its benchmark in bench_detect.)
#include "core/codec/Cp1251.h"
#include "core/codec/TextEncoding.h"

#include "RatioReporter.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <string>

namespace {

std::string utf8;

void MakeFixture() {
    // Russian prose-like lines in UTF-8, some Latin, about 64 MB.
    const std::string line = "В тихом океане под звёздами стоял корабль, the ship stood still 12345.\n";
    utf8.reserve(64u << 20);
    while (utf8.size() < (64u << 20)) utf8 += line;
}

void BM_ToCp1251Reporting(benchmark::State& state) {
    for (auto _ : state) {
        std::string out;
        bq::UnfitChars unfit;
        bq::AppendUtf8ToCp1251(out, utf8, unfit);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(utf8.size()));
}

void BM_ToCp1251Plain(benchmark::State& state) {
    for (auto _ : state) {
        std::string out;
        bq::AppendUtf8ToCp1251(out, utf8);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(utf8.size()));
}

} // namespace

int main(int argc, char** argv) {
    MakeFixture();
    for (auto [name, fn] : {std::pair{"BM_ToCp1251Reporting", &BM_ToCp1251Reporting},
                            {"BM_ToCp1251Plain", &BM_ToCp1251Plain}})
        benchmark::RegisterBenchmark(name, fn)->Unit(benchmark::kMillisecond)->Iterations(5);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter(RatioClock::Cpu);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("conversion reporting unfit / plain conversion", "BM_ToCp1251Reporting", "BM_ToCp1251Plain", 1.2);
    return 0;
}

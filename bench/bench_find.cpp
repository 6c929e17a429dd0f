// Replace all over 10 MB of Russian text against the plain std::string loop (find,
// append the text before the match and the replacement, into a buffer reserved up
// front) on the same text in the same run. Both write the replaced text once: the loop
// the whole new text, replace all the one edit the editor makes (from the first match
// to the last, nearly all of it here). The edit made on the text must equal the
// loop's result, or the program stops.
#include "core/codec/Cp1251.h"
#include "core/find/SearchReplace.h"

#include "RatioReporter.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kTextSize = 10 * 1024 * 1024;

// Windows-1251 text of Russian words in lines of about 70 characters, the same on
// every machine.
const std::string& Text() {
    static const std::string text = [] {
        static const char* const kWords[] = {
            "и",    "в",       "не",    "на",    "я",      "быть", "он",    "с",       "что",    "а",
            "по",   "это",     "она",   "этот",  "к",      "но",   "они",   "мы",      "как",    "из",
            "у",    "который", "то",    "за",    "свой",   "весь", "год",   "от",      "так",    "о",
            "для",  "ты",      "же",    "все",   "тот",    "мочь", "вы",    "человек", "такой",  "его",
            "дом",  "Дом",     "домик", "время", "если",   "сам",  "когда", "другой",  "вот",    "ёлка",
            "Ёлка", "объём",   "окно",  "книга", "письмо", "утро", "вечер", "дорога",  "солнце", "ветер",
        };
        std::vector<std::string> words;
        for (const char* w : kWords)
            words.push_back(bq::Utf8ToCp1251(w));
        std::uint64_t state = 0x9E3779B97F4A7C15ull;
        auto next = [&state](std::uint32_t n) { // xorshift64*
            state ^= state >> 12;
            state ^= state << 25;
            state ^= state >> 27;
            return static_cast<std::uint32_t>(((state * 0x2545F4914F6CDD1Dull) >> 32) % n);
        };
        std::string t;
        t.reserve(kTextSize + 80);
        std::size_t lineStart = 0;
        while (t.size() < kTextSize) {
            t += words[next(static_cast<std::uint32_t>(words.size()))];
            t += next(12) == 0 ? ", " : " ";
            if (t.size() - lineStart > 70) {
                t += "\r\n";
                lineStart = t.size();
            }
        }
        t.resize(kTextSize);
        return t;
    }();
    return text;
}

const std::string kFind = bq::Utf8ToCp1251("дом");
const std::string kReplacement = bq::Utf8ToCp1251("здание");

// The peer: a plain case-sensitive find/replace loop building the new text in one pass.
std::string ReplaceLoop(const std::string& text, std::size_t& count) {
    std::string out;
    out.reserve(text.size() + text.size() / 4);
    count = 0;
    std::size_t copied = 0;
    for (std::size_t s = text.find(kFind); s != std::string::npos; s = text.find(kFind, copied)) {
        out.append(text, copied, s - copied);
        out += kReplacement;
        copied = s + kFind.size();
        ++count;
    }
    out.append(text, copied);
    return out;
}

void BM_StdStringReplaceLoop(benchmark::State& state) {
    const std::string& text = Text();
    std::size_t count = 0;
    for (auto _ : state) {
        std::string out = ReplaceLoop(text, count);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["replaced"] = static_cast<double>(count);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void ReplaceAll(benchmark::State& state, bq::SearchOptions options, std::size_t caret) {
    const std::string& text = Text();
    const bq::SearchRequest request{kFind, kReplacement, options | bq::kSearchReplaceAll, {caret, caret}};
    std::size_t count = 0;
    for (auto _ : state) {
        bq::SearchResult r = bq::SearchReplace(text, request);
        count = r.count;
        benchmark::DoNotOptimize(r.inserted.data());
    }
    state.counters["replaced"] = static_cast<double>(count);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_ReplaceAllMatchCase(benchmark::State& state) {
    ReplaceAll(state, bq::kSearchMatchCase, 0);
}
void BM_ReplaceAllIgnoreCase(benchmark::State& state) {
    ReplaceAll(state, 0, 0);
}
void BM_ReplaceAllWholeWord(benchmark::State& state) {
    ReplaceAll(state, bq::kSearchWholeWord, 0);
}
// From the end of the text towards its start.
void BM_ReplaceAllBackwards(benchmark::State& state) {
    ReplaceAll(state, bq::kSearchBackwards, Text().size());
}

// The same replacements as the loop's, the same text afterwards.
bool SameAsTheLoop() {
    const std::string& text = Text();
    std::size_t count = 0;
    const std::string expected = ReplaceLoop(text, count);
    bq::SearchResult r =
        bq::SearchReplace(text, {kFind, kReplacement, bq::kSearchReplaceAll | bq::kSearchMatchCase, {}});
    return r.count == count && bq::ApplySearchEdit(text, r) == expected;
}

BENCHMARK(BM_StdStringReplaceLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplaceAllMatchCase)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplaceAllIgnoreCase)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplaceAllWholeWord)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplaceAllBackwards)->Unit(benchmark::kMillisecond);


} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (!SameAsTheLoop()) {
        std::fprintf(stderr, "MISMATCH: replace all and the std::string loop give different texts\n");
        return 1;
    }
    RatioReporter reporter(RatioClock::Cpu);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    struct Ratio {
        const char* what;
        const char* ours;
        double aim; // at most this many times the loop's time
    };
    const Ratio ratios[] = {
        {"replace all, match case", "BM_ReplaceAllMatchCase", 1.5},
        {"replace all, any case (Cyrillic folded)", "BM_ReplaceAllIgnoreCase", 4},
        {"replace all, any case, whole word", "BM_ReplaceAllWholeWord", 4},
        {"replace all, any case, backwards", "BM_ReplaceAllBackwards", 5},
    };
    const auto peer = reporter.seconds.find("BM_StdStringReplaceLoop");
    if (peer != reporter.seconds.end()) {
        std::printf("\nOn 10 MB, our time / the std::string loop's time (%.1f ms):\n", peer->second * 1000);
        for (const Ratio& r : ratios) {
            auto ours = reporter.seconds.find(r.ours);
            if (ours == reporter.seconds.end()) continue;
            const double ratio = ours->second / peer->second;
            std::printf("  %-44s %6.2fx, %7.1f ms (aim at most %.1fx)%s\n", r.what, ratio,
                        ours->second * 1000, r.aim, ratio <= r.aim ? "" : "  ABOVE AIM");
        }
    }
    benchmark::Shutdown();
    return 0;
}

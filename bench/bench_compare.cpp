// The compare measures and the line differences against their peers:
// - the phrase measure on two 50 KB Russian texts: the literal search (every
//   phrase of one text compared position by position with the other) against
//   the hash-set version of the library. The literal one keeps 64-bit counters
//   here: 16-bit ones would wrap at this size and the two results could not be
//   checked against each other. On two 10 MB texts: time and memory against a
//   plain std::unordered_set version;
// - the run measure, 64 cells at a time, against the table filled row by row;
// - the differences of two 10 MB texts with 1% of their lines changed against
//   GNU diff on the same files.
#include "RatioReporter.h"

#include "core/codec/Cp1251.h"
#include "core/compare/CaseFold.h"
#include "core/compare/LineDiff.h"
#include "core/compare/PhraseSimilarity.h"
#include "core/compare/RunSimilarity.h"
#include "core/compare/UnifiedDiff.h"
#include "core/formats/FileIO.h"

#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <malloc.h>
#include <new>
#include <string>
#include <unistd.h>
#include <unordered_set>
#include <vector>

// Bytes allocated now and at most since the last reset: the memory a measure
// takes is the peak during its run less what was there before.
namespace {
// Both counters are atomic because any thread may allocate. They are initialised at compile time,
// so allocations made while other static objects are being constructed are counted correctly too.
std::atomic<std::size_t> g_heapNow{0}, g_heapPeak{0};
void CountAlloc(void* p) {
    if (!p) return;
    // Counts the usable size of the block, which can exceed the size asked for. operator delete
    // can ask for the same figure again, so the two sides balance.
    const std::size_t now = g_heapNow += malloc_usable_size(p);
    std::size_t peak = g_heapPeak.load();
    // Raises the peak to now unless it is already higher. A failed exchange reloads peak: with now
    // at 120 and peak at 100, another thread storing 130 first ends the loop with 130 kept.
    while (now > peak && !g_heapPeak.compare_exchange_weak(peak, now)) {
    }
}
} // namespace

// Replaces the global operator new for the whole program, standard containers included. Memory
// taken straight from malloc or mmap does not pass through here and is not counted.
void* operator new(std::size_t size) {
    // malloc(0) may return null, which would look like a failure, while operator new must return a
    // usable pointer even for size 0.
    void* p = std::malloc(size ? size : 1);
    if (!p) throw std::bad_alloc();
    CountAlloc(p);
    return p;
}
void operator delete(void* p) noexcept {
    // The size has to be read before the block is freed. Null is a valid argument and was never
    // counted.
    if (p) g_heapNow -= malloc_usable_size(p);
    std::free(p);
}
// The size passed in is ignored, because the block was counted by its usable size and not by the
// size requested.
void operator delete(void* p, std::size_t) noexcept {
    operator delete(p);
}

namespace {

// Kept small for the literal search: 51,200 positions against 51,200 is about 2.6 billion pairs
// for one phrase length in one direction, when nothing is found.
constexpr std::size_t kTextSize = 50 * 1024;

// Windows-1251 text of Russian words in sentences and lines of about 70
// characters, the same for a seed on every machine.
std::string RussianText(std::uint32_t seed, std::size_t size) {
    static const char* const kWords[] = {
        "и",      "в",       "не",       "на",       "я",       "быть",    "он",     "с",       "что",
        "а",      "по",      "это",      "она",      "этот",    "к",       "но",     "они",     "мы",
        "как",    "из",      "у",        "который",  "то",      "за",      "свой",   "что",     "весь",
        "год",    "от",      "так",      "о",        "для",     "ты",      "же",     "все",     "тот",
        "мочь",   "вы",      "человек",  "такой",    "его",     "сказать", "только", "или",     "ещё",
        "бы",     "себя",    "один",     "как",      "уже",     "до",      "время",  "если",    "сам",
        "когда",  "другой",  "вот",      "говорить", "наш",     "мой",     "знать",  "стать",   "при",
        "чтобы",  "дело",    "жизнь",    "кто",      "первый",  "очень",   "два",    "день",    "её",
        "новый",  "рука",    "даже",     "во",       "со",      "раз",     "где",    "там",     "под",
        "можно",  "ну",      "какой",    "после",    "их",      "работа",  "без",    "самый",   "потом",
        "надо",   "хотеть",  "ли",       "слово",    "идти",    "большой", "должен", "место",   "иметь",
        "ничто",  "город",   "глаза",    "вопрос",   "дом",     "сторона", "страна", "мир",     "случай",
        "голова", "ребёнок", "сила",     "конец",    "вид",     "система", "часть",  "друг",    "земля",
        "общий",  "лицо",    "вода",     "отец",     "женщина", "история", "любовь", "машина",  "окно",
        "книга",  "письмо",  "утро",     "вечер",    "дорога",  "солнце",  "ветер",  "берег",   "поле",
        "лес",    "тишина",  "разговор", "молчание", "щука",    "ёлка",    "объём",  "счастье", "подъезд",
    };
    // The words are converted once and kept for later calls. In Windows-1251 each letter is one
    // byte, so w[0] further down is the whole first letter.
    static std::vector<std::string> words = [] {
        std::vector<std::string> w;
        for (const char* s : kWords)
            w.push_back(bq::Utf8ToCp1251(s));
        return w;
    }();
    // The + 1 keeps the state from being zero for seed 0; xorshift would never leave zero. The
    // seeds used here give different texts.
    std::uint64_t state = seed * 0x9E3779B97F4A7C15ull + 1;
    auto next = [&state](std::uint32_t n) { // xorshift64*, fixed on every platform
        state ^= state >> 12;
        state ^= state << 25;
        state ^= state >> 27;
        // Takes the high 32 bits of the product and reduces them to 0..n-1, so n must not be zero.
        return static_cast<std::uint32_t>(((state * 0x2545F4914F6CDD1Dull) >> 32) % n);
    };
    std::string text;
    std::size_t lineStart = 0;
    bool sentenceStart = true;
    while (text.size() < size) {
        std::string w = words[next(static_cast<std::uint32_t>(words.size()))];
        if (sentenceStart) { // capital letter: а..я -> А..Я, ё -> Ё
            const auto c = static_cast<unsigned char>(w[0]);
            // In this page a capital lies 0x20 below its small letter, for example 0xE0 becomes
            // 0xC0, except for the pair 0xB8 and 0xA8. This holds because every word in the list
            // starts with a small Russian letter.
            w[0] = static_cast<char>(c == 0xB8 ? 0xA8 : c - 0x20);
        }
        sentenceStart = false;
        text += w;
        // One word in twenty is followed by a comma and one in twenty by a full stop, so a
        // sentence has about twenty words on average.
        const std::uint32_t p = next(20);
        if (p == 0)
            text += ", ";
        else if (p == 1) {
            text += ". ";
            sentenceStart = true;
        } else
            text += ' ';
        // The line is broken after the word that takes it past 70 bytes, so words stay whole and
        // lines run somewhat over 70.
        if (text.size() - lineStart > 70) {
            text += "\r\n";
            lineStart = text.size();
        }
    }
    // The loop stops at or past the wanted size; the cut makes it exact and may fall inside a word
    // or a line break.
    text.resize(size);
    return text;
}

// The phrase measure as first written: each phrase is compared with the other
// text at every position until it is found.
std::pair<std::uint64_t, std::uint64_t> LiteralCount(const std::string& a, const std::string& b,
                                                     std::size_t n) {
    // Counts positions and not distinct phrases: with a = "abab", b = "ab" and n = 2 the phrases
    // are "ab", "ba", "ab", so found is 2 and tried is 3.
    std::uint64_t found = 0, tried = 0;
    // Writing the bound as p + n keeps it correct when n is longer than the text. size() - n would
    // wrap around, as the type is unsigned.
    for (std::size_t p = 0; p + n <= a.size(); ++p) {
        for (std::size_t q = 0; q + n <= b.size(); ++q) {
            std::size_t k = 0;
            while (k < n && bq::FoldCase(static_cast<unsigned char>(a[p + k])) ==
                                bq::FoldCase(static_cast<unsigned char>(b[q + k])))
                ++k;
            if (k == n) {
                ++found;
                break;
            }
        }
        ++tried;
    }
    return {found, tried};
}

// Adds up both directions for every length from 1 to maxLength, so swapping a and b gives the same
// percentage. For "abab" and "ab" with maxLength 2, length 1 finds 4 of 4 and 2 of 2, length 2
// finds 2 of 3 and 1 of 1: 9 of 10, or 90. The division rounds down.
int LiteralPhraseSimilarity(int maxLength, const std::string& a, const std::string& b) {
    if (maxLength == 0 || a.empty() || b.empty()) return 0;
    std::uint64_t found = 0, tried = 0;
    for (int n = 1; n <= maxLength; ++n) {
        const auto ab = LiteralCount(a, b, static_cast<std::size_t>(n));
        const auto ba = LiteralCount(b, a, static_cast<std::size_t>(n));
        found += ab.first + ba.first;
        tried += ab.second + ba.second;
    }
    return tried == 0 ? 0 : static_cast<int>(found * 100 / tried);
}

const std::string& TextA() {
    static const std::string t = RussianText(1, kTextSize);
    return t;
}
const std::string& TextB() {
    static const std::string t = RussianText(2, kTextSize);
    return t;
}

// Results of the fast benchmark at length 3, left for the literal one to compare with. The fast
// one therefore has to run first; 0 and -1 mean that it has not.
double g_fastSeconds = 0;
int g_fastResult = -1;

void BM_PhraseSimilarityFast(benchmark::State& state) {
    const int len = static_cast<int>(state.range(0));
    int result = 0;
    // The function keeps its own time because the literal benchmark needs the figure while the
    // program is still running, before main prints its ratios.
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        result = bq::PhraseSimilarity(len, TextA(), TextB());
        benchmark::DoNotOptimize(result);
    }
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    // Length 15 has no literal counterpart. The library may call this function several times while
    // it settles on an iteration count, and the values of the last call remain.
    if (len == 3) {
        g_fastSeconds = spent.count() / static_cast<double>(state.iterations());
        g_fastResult = result;
    }
    state.counters["percent"] = result;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 2 * kTextSize);
}

void BM_PhraseSimilarityLiteral(benchmark::State& state) {
    int result = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        result = LiteralPhraseSimilarity(3, TextA(), TextB());
        benchmark::DoNotOptimize(result);
    }
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    const double literalSeconds = spent.count() / static_cast<double>(state.iterations());
    state.counters["percent"] = result;
    if (g_fastSeconds > 0) state.counters["times_slower_than_fast"] = literalSeconds / g_fastSeconds;
    // A speed ratio means nothing if the two versions disagree, so a difference stops the program.
    // The check is passed over when the fast benchmark was filtered out.
    if (g_fastResult >= 0 && g_fastResult != result) {
        std::fprintf(stderr, "MISMATCH: fast %d%%, literal %d%%\n", g_fastResult, result);
        std::abort();
    }
    std::printf("phrase measure, 2 x %zu bytes, length 3: literal %.3f s, fast %.3f ms, ratio %.0fx (%d%%)\n",
                kTextSize, literalSeconds, g_fastSeconds * 1000, literalSeconds / g_fastSeconds, result);
}

// ---- The phrase measure on two 10 MB texts

constexpr std::size_t kLongSize = 10 * 1024 * 1024;

const std::string& LongA() {
    static const std::string t = RussianText(3, kLongSize);
    return t;
}
const std::string& LongB() {
    static const std::string t = RussianText(4, kLongSize);
    return t;
}

// The phrase measure over std::unordered_set: the plain hash-set version.
int PlainHashSetPhraseSimilarity(int maxLength, const std::string& a, const std::string& b) {
    // Folding both texts once lets the set compare plain bytes. The views in the set point into fa
    // and fb, so no phrase is copied.
    const std::string fa = bq::FoldCase(a), fb = bq::FoldCase(b);
    std::uint64_t found = 0, tried = 0;
    const auto count = [&](const std::string& from, const std::string& in, std::size_t n) {
        // Without this return, size() - n + 1 below would wrap for a text shorter than the phrase.
        if (from.size() < n) return;
        tried += from.size() - n + 1;
        std::unordered_set<std::string_view> set;
        for (std::size_t p = 0; p + n <= in.size(); ++p)
            set.insert(std::string_view(in).substr(p, n));
        // count gives 0 or 1, so a phrase met many times in the other text still adds one for each
        // position here, the same rule as in LiteralCount.
        for (std::size_t p = 0; p + n <= from.size(); ++p)
            found += set.count(std::string_view(from).substr(p, n));
    };
    for (std::size_t n = 1; n <= static_cast<std::size_t>(maxLength); ++n) {
        count(fa, fb, n);
        count(fb, fa, n);
    }
    return tried ? static_cast<int>(found * 100 / tried) : 0;
}

// Shared by the two instances of PhraseOnLongTexts: the first to finish stores its percentage and
// the other must match it. -1 means none is stored yet.
int g_longPhrase = -1;

template <int (*Measure)(int, const std::string&, const std::string&)>
void PhraseOnLongTexts(benchmark::State& state) {
    // Builds both texts before the loop, so that neither their time nor their memory is charged to
    // the measure.
    LongA(), LongB();
    int result = 0;
    std::size_t extra = 0;
    for (auto _ : state) {
        const std::size_t before = g_heapNow;
        // Restarts the peak from what is in use now. With 40 MiB in use before and a peak of 100
        // MiB during the run, the measure is charged with 60 MiB.
        g_heapPeak = before;
        result = Measure(3, LongA(), LongB());
        extra = std::max(extra, g_heapPeak - before);
    }
    if (g_longPhrase >= 0 && g_longPhrase != result) {
        std::fprintf(stderr, "MISMATCH: phrase measure %d%% against %d%%\n", result, g_longPhrase);
        std::abort();
    }
    g_longPhrase = result;
    state.counters["percent"] = result;
    state.counters["MiB"] = static_cast<double>(extra) / (1 << 20);
}

// Gives the library call the exact signature that the template parameter requires.
int OurPhraseSimilarity(int maxLength, const std::string& a, const std::string& b) {
    return bq::PhraseSimilarity(maxLength, a, b);
}
void BM_PhraseLong(benchmark::State& state) {
    PhraseOnLongTexts<OurPhraseSimilarity>(state);
}
void BM_PhraseLongPlainHashSet(benchmark::State& state) {
    PhraseOnLongTexts<PlainHashSetPhraseSimilarity>(state);
}

// ---- The run measure: 64 cells at a time against the table row by row.

template <std::uint64_t (*Count)(std::string_view, std::string_view)>
void RunMeasure(benchmark::State& state) {
    // The argument must not exceed kTextSize: substr would quietly shorten the texts, while the
    // cell count below would still use the full size.
    const std::size_t size = static_cast<std::size_t>(state.range(0));
    const std::string a = TextA().substr(0, size), b = TextB().substr(0, size);
    std::uint64_t result = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(result = Count(a, b));
    // Checked once after the timed loop, so the slow table does not enter the measured time.
    if (result != bq::RowByRowRunMatch(a, b)) {
        std::fprintf(stderr, "MISMATCH: run measure %llu against the table's %llu\n",
                     static_cast<unsigned long long>(result),
                     static_cast<unsigned long long>(bq::RowByRowRunMatch(a, b)));
        std::abort();
    }
    // The table has size x size cells, 400 million for an argument of 20000. kIsRate divides the
    // total by the elapsed time.
    state.counters["cells_per_s"] = benchmark::Counter(static_cast<double>(size) * static_cast<double>(size) *
                                                           static_cast<double>(state.iterations()),
                                                       benchmark::Counter::kIsRate);
}

std::uint64_t FastCount(std::string_view a, std::string_view b) {
    return bq::MaxRunMatch(a, b);
}
void BM_RunMatch(benchmark::State& state) {
    RunMeasure<FastCount>(state);
}
void BM_RunMatchRowByRow(benchmark::State& state) {
    RunMeasure<bq::RowByRowRunMatch>(state);
}

// ---- Line differences of two 10 MB files, 1% of the lines changed.

struct DiffFiles {
    std::string dir, a, b;
    // Writes LongA as a.txt and an edited copy as b.txt into a fresh temporary folder. The
    // generator starts from a fixed number, so the edits are the same in every run, and any
    // failure to create the files ends the program.
    DiffFiles() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "bq-bench-diff-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in place, so it needs the writable buffer of tmpl, which
        // afterwards holds the real folder name.
        if (!mkdtemp(tmpl.data())) std::abort();
        dir = tmpl;
        a = dir + "/a.txt";
        b = dir + "/b.txt";
        const std::string text = LongA();
        std::string changed;
        std::uint32_t state = 12345;
        const auto next = [&state] { return state = state * 1664525u + 1013904223u; };
        for (std::string_view line : bq::SplitLinesKeepingBreaks(text)) {
            const std::uint32_t r = next() % 300; // 1% in all, a third of it each kind
            if (r == 0) continue;                  // removed
            if (r == 1) changed += "a new line\r\n";
            changed += line;
            // The line has just been appended, so counting back from the end of changed lands
            // inside it. At most 10 bytes back keeps the CR LF behind the edit, and the minimum
            // keeps a shorter line from pushing the edit into the line before.
            if (r == 2) changed.insert(changed.size() - std::min<std::size_t>(line.size(), 10), "edit");
        }
        if (!bq::WriteFileAtomic(a, text) || !bq::WriteFileAtomic(b, changed)) std::abort();
    }
    ~DiffFiles() { std::filesystem::remove_all(dir); }
};

const DiffFiles& Files() {
    static const DiffFiles f;
    return f;
}

// Reading and splitting the files is part of each iteration, because the diff command has to do
// the same work. The 3 is the number of context lines, which is also the default of diff -u.
void BM_DiffLines10MB(benchmark::State& state) {
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string a, b;
        bq::ReadFileBytes(Files().a, a);
        bq::ReadFileBytes(Files().b, b);
        const auto la = bq::SplitLinesKeepingBreaks(a), lb = bq::SplitLinesKeepingBreaks(b);
        const auto runs = bq::DiffLines(la, lb);
        bytes = bq::UnifiedDiff(la, lb, runs, 3, {Files().a, Files().b}).size();
    }
    state.counters["diff_bytes"] = static_cast<double>(bytes);
}

void BM_GnuDiff10MB(benchmark::State& state) {
    // The quotes keep a path with spaces in one piece for the shell. The output is discarded, as
    // the library side only builds its text in memory.
    const std::string cmd = "diff -u '" + Files().a + "' '" + Files().b + "' > /dev/null";
    // Only -1, meaning that no child process could be started, counts as an error. diff exits with
    // status 1 when files differ, which is the expected outcome here.
    for (auto _ : state)
        if (std::system(cmd.c_str()) == -1) state.SkipWithError("cannot run diff");
}

} // namespace

// Benchmarks run in the order of registration, which puts the fast phrase measure before the
// literal one that reads its result.
BENCHMARK(BM_PhraseSimilarityFast)->Arg(3)->Arg(15)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PhraseSimilarityLiteral)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_PhraseLong)->Iterations(2)->Unit(benchmark::kSecond);
BENCHMARK(BM_PhraseLongPlainHashSet)->Iterations(2)->Unit(benchmark::kSecond);
// The reporter's key leaves out the argument, so a later run replaces an earlier one. 20000 has to
// stay last for the ratio in main to compare equal sizes.
BENCHMARK(BM_RunMatch)->Arg(255)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RunMatchRowByRow)->Arg(20000)->Unit(benchmark::kMillisecond);
// Wall time is needed for this pair: diff runs in a child process, whose processor time is not
// counted as this program's.
BENCHMARK(BM_DiffLines10MB)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GnuDiff10MB)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    // PrintRatio divides our time by the peer's, so lower is better and 1.0 means no slower than
    // the plain hash set. A pair with a missing member prints nothing.
    reporter.PrintRatio("phrase measure, 10 MB: ours / plain hash set", "BM_PhraseLong", "BM_PhraseLongPlainHashSet",
                        1.0);
    reporter.PrintRatio("run measure, 20000 x 20000: 64 at a time / row by row", "BM_RunMatch",
                        "BM_RunMatchRowByRow", 0.13);
    reporter.PrintRatio("differences of 10 MB files: ours / GNU diff", "BM_DiffLines10MB", "BM_GnuDiff10MB", 2.0);
    benchmark::Shutdown();
    return 0;
}

// The phrase measure on two 50 KB Russian texts: the literal search (every
// phrase of one text compared position by position with the other) against the
// hash-set version of the library. The literal one keeps 64-bit counters here:
// 16-bit ones would wrap at this size and the two results could not be checked
// against each other.
#include "core/codec/Cp1251.h"
#include "core/compare/CaseFold.h"
#include "core/compare/PhraseSimilarity.h"
#include "core/compare/RunSimilarity.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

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
    static std::vector<std::string> words = [] {
        std::vector<std::string> w;
        for (const char* s : kWords)
            w.push_back(bq::Utf8ToCp1251(s));
        return w;
    }();
    std::uint64_t state = seed * 0x9E3779B97F4A7C15ull + 1;
    auto next = [&state](std::uint32_t n) { // xorshift64*, fixed on every platform
        state ^= state >> 12;
        state ^= state << 25;
        state ^= state >> 27;
        return static_cast<std::uint32_t>(((state * 0x2545F4914F6CDD1Dull) >> 32) % n);
    };
    std::string text;
    std::size_t lineStart = 0;
    bool sentenceStart = true;
    while (text.size() < size) {
        std::string w = words[next(static_cast<std::uint32_t>(words.size()))];
        if (sentenceStart) { // capital letter: а..я -> А..Я, ё -> Ё
            const auto c = static_cast<unsigned char>(w[0]);
            w[0] = static_cast<char>(c == 0xB8 ? 0xA8 : c - 0x20);
        }
        sentenceStart = false;
        text += w;
        const std::uint32_t p = next(20);
        if (p == 0)
            text += ", ";
        else if (p == 1) {
            text += ". ";
            sentenceStart = true;
        } else
            text += ' ';
        if (text.size() - lineStart > 70) {
            text += "\r\n";
            lineStart = text.size();
        }
    }
    text.resize(size);
    return text;
}

// The phrase measure as first written: each phrase is compared with the other
// text at every position until it is found.
std::pair<std::uint64_t, std::uint64_t> LiteralCount(const std::string& a, const std::string& b,
                                                     std::size_t n) {
    std::uint64_t found = 0, tried = 0;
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

double g_fastSeconds = 0;
int g_fastResult = -1;

void BM_PhraseSimilarityFast(benchmark::State& state) {
    const int len = static_cast<int>(state.range(0));
    int result = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        result = bq::PhraseSimilarity(len, TextA(), TextB());
        benchmark::DoNotOptimize(result);
    }
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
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
    if (g_fastResult >= 0 && g_fastResult != result) {
        std::fprintf(stderr, "MISMATCH: fast %d%%, literal %d%%\n", g_fastResult, result);
        std::abort();
    }
    std::printf("phrase measure, 2 x %zu bytes, length 3: literal %.3f s, fast %.3f ms, ratio %.0fx (%d%%)\n",
                kTextSize, literalSeconds, g_fastSeconds * 1000, literalSeconds / g_fastSeconds, result);
}

// The run measure's table for reference: L1 * L2 steps.
void BM_RunSimilarity(benchmark::State& state) {
    const std::size_t size = static_cast<std::size_t>(state.range(0));
    const std::string a = TextA().substr(0, size), b = TextB().substr(0, size);
    for (auto _ : state)
        benchmark::DoNotOptimize(bq::RunSimilarityPercent(a, b));
    state.counters["cells_per_s"] = benchmark::Counter(static_cast<double>(size) * static_cast<double>(size) *
                                                           static_cast<double>(state.iterations()),
                                                       benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK(BM_PhraseSimilarityFast)->Arg(3)->Arg(15)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PhraseSimilarityLiteral)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_RunSimilarity)->Arg(255)->Arg(5000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

// Code page converters against glibc iconv(3) doing the same conversion, and
// the one-pass letter-frequency detector against its literal thirteen-pass
// definition, all on 64 MB of Russian text. Ratios are printed at the end.
#include "core/codepages/AnsiConverters.h"
#include "core/codepages/Detect.h"
#include "core/codepages/FileRecode.h"
#include "core/codepages/LetterTables.h"
#include "core/codepages/UpperHalf.h"

#include "RatioReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <iconv.h>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// 64 << 20 is 67,108,864 bytes. The heading printed by main says 64 MB as fixed text, so the two
// have to be changed together.
constexpr std::size_t kSize = std::size_t(64) << 20;

// A few Russian sentences in Windows-1251 (letters, Ё, ё, ASCII), repeated to 64 MB.
const std::string& WinText() {
    // The text is built on the first call and then shared by the benchmarks. The wrappers pass it
    // as an argument, so that first build is over before a timed loop starts.
    static const std::string text = [] {
        const std::string sentence =
            "\xD3\xF2\xF0\xEE \xE2\xFB\xE4\xE0\xEB\xEE\xF1\xFC \xF5\xEE\xEB\xEE\xE4\xED\xFB\xEC \xE8 "
            "\xFF\xF1\xED\xFB\xEC. \xCD\xE0\xE4 \xF0\xE5\xEA\xEE\xE9 \xE5\xF9\xB8 \xE2\xE8\xF1\xE5\xEB "
            "\xF2\xF3\xEC\xE0\xED, \xE0 \xE2 \xED\xE8\xE7\xE8\xED\xE0\xF5 \xF2\xF0\xE0\xE2\xE0 "
            "\xE1\xFB\xEB\xE0 "
            "\xE1\xE5\xEB\xEE\xE9 \xEE\xF2 \xE8\xED\xE5\xFF. \xA8\xEB\xEA\xF3 "
            "\xEF\xEE\xF1\xF2\xE0\xE2\xE8\xEB\xE8 "
            "\xF0\xE0\xED\xEE, \xE2 1987 \xE3\xEE\xE4\xF3.\r\n";
        std::string s;
        // The loop can overshoot by less than one sentence, so reserving that much extra keeps the
        // appends from moving the buffer.
        s.reserve(kSize + sentence.size());
        while (s.size() < kSize)
            s += sentence;
        // Cuts the overshoot to give exactly kSize bytes. The text may end in the middle of a
        // sentence, which does no harm here since every byte is a whole character in this code
        // page.
        s.resize(kSize);
        return s;
    }();
    return text;
}

// Derived from WinText with the library's own converter, so both the library and iconv start from
// the same bytes when they convert from this page.
const std::string& DosText() {
    static const std::string text = bq::AnsiToIbm(WinText());
    return text;
}

const std::string& KoiText() {
    static const std::string text = bq::AnsiToKoi(WinText());
    return text;
}

// ---------------------------------------------------------------- converters

template <class Fn> void RunConverter(benchmark::State& state, const std::string& input, Fn fn) {
    // This private copy is overwritten by the loop, while the shared input has to stay intact for
    // the other benchmarks.
    std::string text = input;
    for (auto _ : state) {
        // The buffer is moved in and the result assigned back, so the harness itself adds no 64 MB
        // copy to the time. It also means that each iteration after the first converts the output
        // of the one before: fn has to accept any bytes and keep the length, or the byte count
        // below would be off.
        text = fn(std::move(text));
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * input.size()));
}

// The iconv side for pairs of single-byte pages. The output buffer is allocated once, outside the
// timed loop, and has the size of the input because one byte in gives one byte out.
void RunIconv(benchmark::State& state, const std::string& input, const char* from, const char* to) {
    iconv_t cd = iconv_open(to, from);
    // iconv_open reports failure with the value -1 cast to its handle type, not with null, so a
    // page name unknown to the system ends up here.
    if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv_open");
    std::string out(input.size(), '\0');
    for (auto _ : state) {
        // A call with null buffers puts the descriptor back into its initial state, so that every
        // iteration starts alike.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        // iconv takes a char** for its input but does not write through it. It does advance both
        // pointers and lower both counts, which is why all four are set again in each iteration.
        char* in = const_cast<char*>(input.data());
        std::size_t inLeft = input.size();
        char* o = out.data();
        std::size_t outLeft = out.size();
        // A result of -1 covers a byte that cannot be converted, an incomplete sequence and a full
        // output buffer. Input left over would mean that less work was timed than the byte count
        // claims. A run marked with an error is passed over by RatioReporter, so its ratio is not
        // printed.
        if (iconv(cd, &in, &inLeft, &o, &outLeft) == static_cast<std::size_t>(-1) || inLeft != 0)
            state.SkipWithError("iconv stopped");
        benchmark::DoNotOptimize(out.data());
    }
    iconv_close(cd);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * input.size()));
}

// The lambda supplies the second argument, since RunConverter calls fn with the text alone. Its
// peer in main is BM_Iconv_CP1251_CP866, which also serves BM_AnsiToIbm.
void BM_RecodeLetters17(benchmark::State& s) {
    RunConverter(s, WinText(), [](std::string t) { return bq::RecodeLetters(std::move(t), 17); });
}
void BM_Iconv_CP1251_CP866(benchmark::State& s) {
    RunIconv(s, WinText(), "CP1251", "CP866");
}
void BM_WinToKoi(benchmark::State& s) {
    RunConverter(s, WinText(), bq::WinToKoi);
}
void BM_Iconv_CP1251_KOI8R(benchmark::State& s) {
    RunIconv(s, WinText(), "CP1251", "KOI8-R");
}
void BM_Cp866ToWin(benchmark::State& s) {
    RunConverter(s, DosText(), bq::Cp866ToWin);
}
void BM_Iconv_CP866_CP1251(benchmark::State& s) {
    RunIconv(s, DosText(), "CP866", "CP1251");
}
void BM_AnsiToMac(benchmark::State& s) {
    RunConverter(s, WinText(), bq::AnsiToMac);
}
void BM_Iconv_CP1251_MAC(benchmark::State& s) {
    RunIconv(s, WinText(), "CP1251", "MAC-CYRILLIC");
}
void BM_AnsiToIbm(benchmark::State& s) {
    RunConverter(s, WinText(), bq::AnsiToIbm);
}
void BM_Cp866ToIso(benchmark::State& s) {
    RunConverter(s, DosText(), bq::Cp866ToIso);
}
void BM_Iconv_CP866_ISO(benchmark::State& s) {
    RunIconv(s, DosText(), "CP866", "ISO-8859-5");
}

// UTF-8 <-> Windows-1251 as brisquill-tool converts files: piece by piece, in
// pieces of 256 KiB as it reads them; iconv gets the whole text in one call.
const std::string& Utf8Text() {
    // Russian letters take two bytes in UTF-8, so this text is longer than kSize. Throughput is
    // counted in input bytes, so rates from this text and from WinText are not directly
    // comparable, while the time ratios are.
    static const std::string text = *bq::ConvertPage(WinText(), bq::DetectedPage::Win1251, bq::DetectedPage::Utf8);
    return text;
}

// Converts the input in 256 KiB pieces into one output buffer. For the 64 MB texts that makes 256
// Convert calls per iteration. The buffer is emptied for each piece but keeps its capacity, so
// later pieces seldom need an allocation.
void RunPageConverter(benchmark::State& state, const std::string& input, bq::DetectedPage from,
                      bq::DetectedPage to) {
    constexpr std::size_t kPiece = 256 * 1024;
    std::string out;
    for (auto _ : state) {
        // One converter serves all pieces of an iteration, because a piece may end inside a
        // two-byte UTF-8 letter. Finish has to come after the last piece, and its result decides
        // whether the conversion counts as successful.
        bq::PageConverter c(from, to);
        for (std::size_t i = 0; i < input.size(); i += kPiece) {
            out.clear();
            // substr shortens the last piece to what is left, so the input length need not be a
            // multiple of kPiece.
            c.Convert(std::string_view(input).substr(i, kPiece), out);
            benchmark::DoNotOptimize(out.data());
        }
        if (!c.Finish(out)) state.SkipWithError("conversion failed");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * input.size()));
}

void RunIconvOut(benchmark::State& state, const std::string& input, const char* from, const char* to) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv_open");
    // Three bytes of output per input byte is enough for any single-byte page whose characters lie
    // in the Basic Multilingual Plane, the longest UTF-8 form there being three bytes. In the
    // other direction the text shrinks and the room is simply not used.
    std::string out(input.size() * 3, '\0');
    for (auto _ : state) {
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        char* in = const_cast<char*>(input.data());
        std::size_t inLeft = input.size();
        char* o = out.data();
        std::size_t outLeft = out.size();
        if (iconv(cd, &in, &inLeft, &o, &outLeft) == static_cast<std::size_t>(-1) || inLeft != 0)
            state.SkipWithError("iconv stopped");
        benchmark::DoNotOptimize(out.data());
    }
    iconv_close(cd);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * input.size()));
}

void BM_WinToUtf8(benchmark::State& s) {
    RunPageConverter(s, WinText(), bq::DetectedPage::Win1251, bq::DetectedPage::Utf8);
}
void BM_Iconv_CP1251_UTF8(benchmark::State& s) {
    RunIconvOut(s, WinText(), "CP1251", "UTF-8");
}
void BM_Utf8ToWin(benchmark::State& s) {
    RunPageConverter(s, Utf8Text(), bq::DetectedPage::Utf8, bq::DetectedPage::Win1251);
}
void BM_Iconv_UTF8_CP1251(benchmark::State& s) {
    RunIconvOut(s, Utf8Text(), "UTF-8", "CP1251");
}
void BM_KoiToUtf8(benchmark::State& s) {
    RunPageConverter(s, KoiText(), bq::DetectedPage::Koi8R, bq::DetectedPage::Utf8);
}
void BM_Iconv_KOI8R_UTF8(benchmark::State& s) {
    RunIconvOut(s, KoiText(), "KOI8-R", "UTF-8");
}

// ---------------------------------------------------------------- detector

// The detector as defined: thirteen passes of translation and counting.
// `Detect` is the definition written out plainly, a fresh translated copy per
// candidate; `DetectReusing` is the same thirteen passes into one reused
// buffer, which spares the page faults of fresh 64 MB copies and so is the
// tougher peer.
namespace literal {

// Sums the squared differences between the share of each byte 0xC0 to 0xFF in the text and its
// expected share; the lower the sum, the closer the text is to Russian in Windows-1251. A letter
// with a share of 0.05 where 0.03 is expected adds 0.02 squared, or 0.0004. Shares are taken of
// the whole text, spaces included. The text must not be empty, as the size is the divisor; both
// callers test that first.
float Score(const std::string& t) {
    std::uint32_t count[256] = {};
    for (unsigned char b : t)
        ++count[b];
    float sum = 0;
    for (int k = 0; k < 64; ++k) {
        const double term = static_cast<double>(count[0xC0 + k]) / static_cast<double>(t.size()) -
                            static_cast<double>(bq::kLetterFrequency[k]);
        // The sum is rounded to float after each term, so the order of the terms and this rounding
        // can decide between two nearly equal candidates.
        sum = static_cast<float>(sum + term * term);
    }
    return sum;
}

// Reads t as written in alphabet j and rewrites it in alphabet i: the letter at place s of one
// becomes the letter at place s of the other. The map starts as the identity, so bytes outside
// alphabet j pass through unchanged.
void TranslateInto(const std::string& t, std::string& out, int i, int j) {
    unsigned char map[256];
    for (int b = 0; b < 256; ++b)
        map[b] = static_cast<unsigned char>(b);
    const auto& from = bq::GetDetectorAlphabet(j).bytes;
    const auto& to = bq::GetDetectorAlphabet(i).bytes;
    for (int s = 0; s < 64; ++s)
        map[from[s]] = to[s];
    // When out already has this size, as the reused scratch buffer does, resize neither allocates
    // nor fills anything.
    out.resize(t.size());
    for (std::size_t k = 0; k < t.size(); ++k)
        out[k] = static_cast<char>(map[static_cast<unsigned char>(t[k])]);
}

std::string Translate(const std::string& t, int i, int j) {
    std::string out;
    TranslateInto(t, out, i, j);
    return out;
}

std::string Detect(const std::string& t) {
    // Equal indices stand for "leave the text as it is", since a pair with i == j is never tried.
    int bestI = 0, bestJ = 0;
    if (t.empty()) return t;
    float best = Score(t);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            // Of the 16 pairs, 4 are skipped. The 12 left and the untouched text scored above make
            // the thirteen passes.
            if (i == j) continue;
            const float score = Score(Translate(t, i, j));
            // The comparison is strict, so on a tie the earlier candidate stays, and the untouched
            // text wins over any translation that scores the same.
            if (score < best) {
                best = score;
                bestI = i;
                bestJ = j;
            }
        }
    return bestI != bestJ ? Translate(t, bestI, bestJ) : t;
}

void DetectReusing(std::string& t, std::string& scratch) {
    int bestI = 0, bestJ = 0;
    if (t.empty()) return;
    float best = Score(t);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            if (i == j) continue;
            TranslateInto(t, scratch, i, j);
            const float score = Score(scratch);
            if (score < best) {
                best = score;
                bestI = i;
                bestJ = j;
            }
        }
    if (bestI != bestJ) {
        TranslateInto(t, scratch, bestI, bestJ);
        // The swap hands the result to the caller without a copy and leaves the old text in
        // scratch. Both buffers keep their size, ready for the next iteration.
        t.swap(scratch);
    }
}

} // namespace literal

// Every run starts from a fresh copy of the input in a reused buffer, so
// neither side pays for page faults; the copy is timed on both sides.
void RunDetectFast(benchmark::State& state, const std::string& input) {
    std::string text = input;
    for (auto _ : state) {
        // The detector replaces the text, so without this the second iteration would be given text
        // that is already converted. assign reuses the buffer that was moved back at the end of
        // the previous iteration.
        text.assign(input);
        auto r = bq::DetectByLetterFrequency(std::move(text));
        text = std::move(r->text);
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * input.size()));
}

void RunDetectReusing(benchmark::State& state, const std::string& input) {
    std::string text = input, scratch = input;
    for (auto _ : state) {
        text.assign(input);
        literal::DetectReusing(text, scratch);
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * input.size()));
}

// No fresh copy of the input is needed here, because literal::Detect leaves its argument alone and
// returns a new string.
void RunDetectPlain(benchmark::State& state, const std::string& input) {
    for (auto _ : state) {
        std::string r = literal::Detect(input);
        benchmark::DoNotOptimize(r.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * input.size()));
}

void BM_DetectKoi(benchmark::State& s) {
    RunDetectFast(s, KoiText());
}
void BM_DetectKoiLiteral(benchmark::State& s) {
    RunDetectReusing(s, KoiText());
}
void BM_DetectKoiLiteralCopies(benchmark::State& s) {
    RunDetectPlain(s, KoiText());
}
void BM_DetectWin(benchmark::State& s) {
    RunDetectFast(s, WinText());
}
void BM_DetectWinLiteral(benchmark::State& s) {
    RunDetectReusing(s, WinText());
}

// The function name given here becomes the key in the reporter's map. The strings in main have to
// match it exactly, or the ratio is left out without a message.
BENCHMARK(BM_RecodeLetters17)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Iconv_CP1251_CP866)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WinToKoi)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Iconv_CP1251_KOI8R)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Cp866ToWin)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Iconv_CP866_CP1251)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AnsiToMac)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Iconv_CP1251_MAC)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AnsiToIbm)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Cp866ToIso)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Iconv_CP866_ISO)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WinToUtf8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Iconv_CP1251_UTF8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Utf8ToWin)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Iconv_UTF8_CP1251)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KoiToUtf8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Iconv_KOI8R_UTF8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DetectKoi)->Unit(benchmark::kMillisecond);
// A fixed iteration count spares the trial runs the library would otherwise make to choose one,
// which matters with thirteen passes over 64 MB in each iteration.
BENCHMARK(BM_DetectKoiLiteral)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DetectKoiLiteralCopies)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_DetectWin)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DetectWinLiteral)->Unit(benchmark::kMillisecond)->Iterations(3);


} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // With the default clock the map holds wall time per iteration.
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // what is the printed label, ours and peer are benchmark names, and target is the lowest ratio
    // that meets the aim.
    struct Ratio {
        const char* what;
        const char* ours;
        const char* peer;
        double target;
    };
    const Ratio ratios[] = {
        {"letter tables (RecodeLetters 17) vs iconv CP1251->CP866", "BM_RecodeLetters17",
         "BM_Iconv_CP1251_CP866", 10},
        {"upper half (WinToKoi) vs iconv CP1251->KOI8-R", "BM_WinToKoi", "BM_Iconv_CP1251_KOI8R", 10},
        {"upper half (Cp866ToWin) vs iconv CP866->CP1251", "BM_Cp866ToWin", "BM_Iconv_CP866_CP1251", 10},
        {"ANSI (AnsiToMac) vs iconv CP1251->MAC-CYRILLIC", "BM_AnsiToMac", "BM_Iconv_CP1251_MAC", 10},
        {"ANSI (AnsiToIbm) vs iconv CP1251->CP866", "BM_AnsiToIbm", "BM_Iconv_CP1251_CP866", 10},
        {"Cp866ToIso vs iconv CP866->ISO-8859-5", "BM_Cp866ToIso", "BM_Iconv_CP866_ISO", 10},
        {"Windows-1251 -> UTF-8 vs iconv", "BM_WinToUtf8", "BM_Iconv_CP1251_UTF8", 10},
        {"UTF-8 -> Windows-1251 vs iconv", "BM_Utf8ToWin", "BM_Iconv_UTF8_CP1251", 10},
        {"KOI8-R -> UTF-8 vs iconv", "BM_KoiToUtf8", "BM_Iconv_KOI8R_UTF8", 10},
        {"letter frequency, KOI8-R text, vs thirteen passes", "BM_DetectKoi", "BM_DetectKoiLiteral", 10},
        {"letter frequency, KOI8-R text, vs thirteen fresh copies", "BM_DetectKoi",
         "BM_DetectKoiLiteralCopies", 10},
        {"letter frequency, Windows-1251 text, vs thirteen passes", "BM_DetectWin", "BM_DetectWinLiteral",
         10},
    };
    // These ratios are peer time over our time, so higher is better. RatioReporter::PrintRatio
    // divides the other way round.
    std::printf("\nRatios on 64 MB (peer time / our time):\n");
    for (const Ratio& r : ratios) {
        auto a = reporter.seconds.find(r.ours), b = reporter.seconds.find(r.peer);
        // A benchmark left out by a command-line filter, or one that failed, has no entry, and its
        // row is skipped.
        if (a == reporter.seconds.end() || b == reporter.seconds.end()) continue;
        // With 0.05 s for ours and 0.6 s for the peer this gives 12.0x, which meets an aim of 10;
        // with 0.4 s it would give 8.0x and be marked BELOW AIM.
        const double ratio = b->second / a->second;
        std::printf("  %-58s %6.1fx (aim %.0fx)%s\n", r.what, ratio, r.target,
                    ratio >= r.target ? "" : "  BELOW AIM");
    }
    benchmark::Shutdown();
    return 0;
}

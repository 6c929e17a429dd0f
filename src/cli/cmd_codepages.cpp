// brisquill-tool recode, convert and detect: the Cyrillic code page commands.
#include "cli/Tool.h"
#include "core/codepages/Detect.h"
#include "core/codepages/DetectCodePage.h"
#include "core/codepages/Recode.h"

#include <cmath>
#include <cstdio>

namespace bq::cli {
namespace {

CodePage PageArg(const Context& ctx, std::size_t i, const char* what) {
    const std::string& name = ctx.Arg(i, what);
    if (auto page = ParseCodePage(name)) return *page;
    throw UsageError("unknown code page '" + name + "' (use WIN1251, DOS866, KOI8-R, ALT, ISO or MAC)");
}

int RunRecode(Context& ctx) {
    const CodePage from = PageArg(ctx, 0, "source code page");
    const CodePage to = PageArg(ctx, 1, "target code page");
    const std::string file = ctx.OptionalFile(2);
    // Byte for byte: the input streams through.
    ctx.StreamText(file, [from, to](std::string_view s) { return RecodePage(std::string(s), from, to); });
    return 0;
}

int RunConvert(Context& ctx) {
    const std::string& name = ctx.Arg(0, "converter name");
    const auto converter = ParseConverter(name);
    if (!converter) {
        std::string known;
        for (const std::string& n : ConverterNames())
            known += (known.empty() ? "" : ", ") + n;
        throw UsageError("unknown converter '" + name + "' (use " + known + ")");
    }
    const std::string file = ctx.OptionalFile(1);
    const Converter c = *converter;
    ctx.StreamText(file, [c](std::string_view s) { return Convert(std::string(s), c); });
    return 0;
}

// "KOI8-R 0.97": the verdict and its confidence rounded down to two decimals, so
// that 1.00 means certain (a byte-order mark, or every page reads the text alike).
std::string BestLine(const CodePageDetection& d) {
    char confidence[16];
    std::snprintf(confidence, sizeof confidence, "%.2f", std::floor(d.confidence * 100) / 100);
    return DetectionName(d) + " " + confidence + "\n";
}

// By default the two detectors run in turn, as the editor's "detect encoding"
// command runs them; --frequency-only runs the letter-frequency detector
// alone, as opening a file with automatic detection does. Text that is UTF-8 or
// UTF-16 gets one line naming that instead, as the two would only garble it.
// --best asks the third detector alone.
int RunDetect(Context& ctx) {
    const bool apply = ctx.TakeFlag("--apply");
    const bool frequencyOnly = ctx.TakeFlag("--frequency-only");
    const bool best = ctx.TakeFlag("--best");
    if (best && (apply || frequencyOnly)) throw UsageError("--best goes alone, without --apply or --frequency-only");
    std::string text = ctx.AsText(ctx.ReadBytes(ctx.OptionalFile(0)));
    const CodePageDetection detection = DetectCodePage(text);
    if (best) {
        ctx.WriteText(BestLine(detection));
        return 0;
    }
    if (!AsCodePage(detection.page)) {
        if (!apply) {
            ctx.WriteText("encoding: " + DetectionName(detection) + "\n");
            return 0;
        }
        std::size_t unfit = 0;
        const auto converted = UnicodeToWin1251(text, detection.page, unfit);
        if (!converted)
            throw UsageError("the text is " + DetectionName(detection) + " and " + std::to_string(unfit) +
                             " of its characters have no Windows-1251 byte; nothing written");
        ctx.WriteText(*converted);
        return 0;
    }
    std::string verdicts;
    if (!frequencyOnly) {
        const int row = GuessRow(text);
        text = RecodeByRow(std::move(text), row);
        verdicts += "guess: " + std::to_string(row) + "\n";
    }
    FrequencyVerdict verdict;
    if (auto r = DetectByLetterFrequency(std::move(text))) {
        text = std::move(r->text);
        verdict = r->verdict;
    }
    verdicts += "frequency: " + FrequencyVerdictText(verdict) + "\n";
    ctx.WriteText(apply ? text : verdicts);
    return 0;
}

const Registrar recodeReg({"recode", "recode FROM TO [FILE]",
                           "convert between code pages WIN1251 DOS866 KOI8-R ALT ISO MAC", RunRecode});
const Registrar convertReg({"convert", "convert NAME [FILE]",
                            "run one converter: WinToKoi, AnsiToIbm, Cp866ToIso, RecodeLetters:17, ...",
                            RunConvert});
const Registrar detectReg({"detect", "detect [--apply] [--frequency-only] [--best] [FILE]",
                           "guess the code page (guess: ROW, frequency: SRC->DST; encoding: UTF-8 for "
                           "UTF-8 or UTF-16 text); --apply repairs; --best prints PAGE CONFIDENCE, the "
                           "page (WIN1251 DOS866 KOI8-R ALT ISO MAC UTF-8 UTF-8-BOM UTF-16LE UTF-16BE) "
                           "and how sure it is, 0.00-1.00 rounded down",
                           RunDetect});

} // namespace
} // namespace bq::cli

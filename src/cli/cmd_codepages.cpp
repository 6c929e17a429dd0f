// brisquill-tool recode, convert and detect: the Cyrillic code page commands.
#include "cli/Tool.h"
#include "core/codepages/Detect.h"
#include "core/codepages/Recode.h"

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

// By default the two detectors run in turn, as the editor's "detect encoding"
// command runs them; --frequency-only runs the letter-frequency detector
// alone, as opening a file with automatic detection does.
int RunDetect(Context& ctx) {
    const bool apply = ctx.TakeFlag("--apply");
    const bool frequencyOnly = ctx.TakeFlag("--frequency-only");
    std::string text = ctx.ReadText(ctx.OptionalFile(0));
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
const Registrar detectReg({"detect", "detect [--apply] [--frequency-only] [FILE]",
                           "guess the code page (guess: ROW, frequency: SRC->DST); --apply repairs",
                           RunDetect});

} // namespace
} // namespace bq::cli

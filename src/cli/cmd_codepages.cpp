// brisquill-tool recode, convert and detect: the Cyrillic code page commands.
#include "cli/FileCommands.h"
#include "cli/FileList.h"
#include "cli/Tool.h"
#include "core/codepages/FileRecode.h"
#include "core/codepages/Detect.h"
#include "core/codepages/DetectCodePage.h"
#include "core/codepages/Recode.h"

#include <cmath>
#include <cstdio>

namespace bq::cli {
namespace {

DetectedPage FilePageArg(const Context& ctx, std::size_t i, const char* what) {
    const std::string& name = ctx.Arg(i, what);
    if (auto page = ParseFilePage(name)) return *page;
    throw UsageError("unknown code page '" + name + "' (use WIN1251, DOS866, KOI8-R, ALT, ISO, MAC or UTF-8)");
}

int RunRecode(Context& ctx) {
    if (WantsRecodeFiles(ctx)) return RunRecodeFiles(ctx);
    const DetectedPage fromPage = FilePageArg(ctx, 0, "source code page");
    const DetectedPage toPage = FilePageArg(ctx, 1, "target code page");
    const std::string file = ctx.OptionalFile(2);
    if (fromPage == DetectedPage::Utf8 || toPage == DetectedPage::Utf8) {
        // By character; the bytes are taken as they are, whatever --utf8 says.
        Context raw = ctx;
        raw.utf8 = false;
        PageConverter conv(fromPage, toPage);
        raw.StreamText(
            file,
            [&conv](std::string_view s) {
                std::string out;
                conv.Convert(s, out);
                return out;
            },
            [&conv] {
                std::string out;
                if (!conv.Finish(out))
                    throw UsageError(conv.Malformed() ? std::to_string(conv.Malformed()) + " bytes are not well-formed UTF-8"
                                                      : std::to_string(conv.Unfit()) +
                                                            " characters have no byte in the target and were left out");
                return out;
            });
        return 0;
    }
    const CodePage from = *AsCodePage(fromPage), to = *AsCodePage(toPage);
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
    if (WantsDetectFiles(ctx)) return RunDetectFiles(ctx);
    const bool apply = ctx.TakeFlag("--apply");
    const bool frequencyOnly = ctx.TakeFlag("--frequency-only");
    const bool best = ctx.TakeFlag("--best");
    if (best && (apply || frequencyOnly)) throw UsageError("--best goes alone, without --apply or --frequency-only");
    const std::string file = ctx.OptionalFile(0);
    if (apply && !ctx.utf8 && !file.empty() && file != "-") {
        // A UTF-8 file streams through, never held whole; the 8-bit readings
        // below need the whole text.
        const FileFacts facts = Inspect(file);
        if (!facts.error.empty()) throw UsageError("cannot read " + file + ": " + facts.error);
        if (!facts.binary && facts.detection.page == DetectedPage::Utf8) {
            ConvertFileToOutput(file, DetectedPage::Utf8, DetectedPage::Win1251, file);
            return 0;
        }
    }
    std::string text = ctx.AsText(ctx.ReadBytes(file));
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
                           "convert between code pages WIN1251 DOS866 KOI8-R ALT ISO MAC and UTF-8; "
                           "recode --in-place [--from auto] --to UTF-8 FILE... converts files in place "
                           "(recode --help)",
                           RunRecode});
const Registrar convertReg({"convert", "convert NAME [FILE]",
                            "run one converter: WinToKoi, AnsiToIbm, Cp866ToIso, RecodeLetters:17, ...",
                            RunConvert});
const Registrar detectReg({"detect", "detect [--apply] [--frequency-only] [--best] [FILE]",
                           "guess the code page (guess: ROW, frequency: SRC->DST; encoding: UTF-8 for "
                           "UTF-8 or UTF-16 text); --apply repairs; --best prints PAGE CONFIDENCE, the "
                           "page (WIN1251 DOS866 KOI8-R ALT ISO MAC UTF-8 UTF-8-BOM UTF-16LE UTF-16BE) "
                           "and how sure it is, 0.00-1.00 rounded down; detect [-r] FILE... prints FILE: PAGE "
                           "CONFIDENCE for each file (detect --help)",
                           RunDetect});

} // namespace
} // namespace bq::cli

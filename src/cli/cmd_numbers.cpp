// brisquill-tool: numbers and amounts in words, US digit grouping, and the two
// similarity measures.
#include "cli/Tool.h"
#include "core/codec/Cp1251.h"
#include "core/compare/CompareMessages.h"
#include "core/compare/PhraseSimilarity.h"
#include "core/compare/RunSimilarity.h"
#include "core/numwords/AmountWords.h"
#include "core/numwords/LocaleDecimalSeparator.h"
#include "core/numwords/NumberWordCommands.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <unistd.h>

namespace bq::cli {

namespace {

// Arguments are typed in the terminal's encoding: UTF-8 under --utf8, raw
// Windows-1251 bytes otherwise.
std::string ArgText(const Context& ctx, std::size_t i, const char* what) {
    const std::string& a = ctx.Arg(i, what);
    return ctx.utf8 ? FittingCp1251(a) : a;
}

void NoMoreArgs(const Context& ctx, std::size_t count) {
    if (ctx.args.size() > count) throw UsageError("too many arguments");
}

// A message box text as one line.
std::string OneLine(std::string text) {
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    return text;
}

[[noreturn]] void Refuse(const Context& ctx, const std::string& message) {
    throw UsageError(ctx.utf8 ? Cp1251ToUtf8(OneLine(message)) : OneLine(message));
}

int RunWords(Context& ctx) {
    const std::string digits = ArgText(ctx, 0, "DIGITS");
    NoMoreArgs(ctx, 1);
    const NumberCommandResult r = IntWordCommand(digits);
    if (r.action == NumberCommandResult::Action::ShowError) Refuse(ctx, r.text);
    // The editor inserts this text; from a shell it is a refusal like any other.
    if (r.text == "Value is too large") throw UsageError(r.text);
    ctx.WriteText(r.text + "\n");
    return 0;
}

// The decimal separator of a locale name, or of the environment's numeric locale
// when `name` is empty, as Windows-1251 text. The name is looked up in the
// program's own locale data, as the editor does, so it needs no generated system
// locale; an environment naming a locale outside that data counts as C, as in the editor.
struct Separator {
    std::string text;   // Windows-1251
    std::string locale; // the name it came from
};

Separator DecimalSeparator(const std::string& name) {
    const std::string locale =
        name.empty()
            ? NumericLocaleName(std::getenv("LC_ALL"), std::getenv("LC_NUMERIC"), std::getenv("LANG"))
            : name;
    std::optional<std::string> sep = LocaleDecimalSeparator(locale);
    if (!sep) {
        if (!name.empty()) throw UsageError("unknown locale " + name);
        sep = ".";
    }
    const std::string converted = Utf8ToCp1251(*sep);
    if (converted.find('?') != std::string::npos)
        throw UsageError("the decimal separator of locale " + locale + " has no Windows-1251 character");
    return {converted, locale};
}

int RunAmount(Context& ctx) {
    std::string localeName;
    ctx.TakeOption("--locale", localeName);
    const std::string& currencyName = ctx.Arg(0, "currency (rub, usd or eur)");
    const CurrencyForms* currency = nullptr;
    if (currencyName == "rub")
        currency = &RoubleForms();
    else if (currencyName == "usd")
        currency = &DollarForms();
    else if (currencyName == "eur")
        currency = &EuroForms();
    else
        throw UsageError("unknown currency '" + currencyName + "' (rub, usd or eur)");
    const std::string amount = ArgText(ctx, 1, "AMOUNT");
    NoMoreArgs(ctx, 2);
    const Separator sep = DecimalSeparator(localeName);
    const NumberCommandResult r = AmountCommand(amount, *currency, sep.text);
    if (r.action == NumberCommandResult::Action::Nothing) throw UsageError("empty AMOUNT");
    if (r.action == NumberCommandResult::Action::ShowError)
        Refuse(ctx, r.text + " (the decimal separator of locale " + sep.locale + " is '" + sep.text + "')");
    ctx.WriteText(r.text + "\n");
    return 0;
}

int RunUsCommas(Context& ctx) {
    const std::string text = ArgText(ctx, 0, "TEXT");
    NoMoreArgs(ctx, 1);
    ctx.WriteText(AddThousandCommas(text) + "\n");
    return 0;
}

// The text an editor pane holds for a file: every line followed by CR LF,
// whatever line breaks the file had.
std::string PaneText(const std::string& bytes) {
    std::string r;
    r.reserve(bytes.size() + bytes.size() / 16);
    std::size_t i = 0;
    while (i < bytes.size()) {
        const std::size_t end = bytes.find_first_of("\r\n", i);
        if (end == std::string::npos) {
            r.append(bytes, i, std::string::npos);
            r += "\r\n";
            break;
        }
        r.append(bytes, i, end - i);
        r += "\r\n";
        i = end + (bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n' ? 2 : 1);
    }
    return r;
}

// A long count shows its percentage on standard error when that is a terminal
// (a pipe or a file gets nothing); Ctrl+C stops it.
RunMatchProgress TerminalProgress(bool isLong) {
    if (!isLong || !isatty(STDERR_FILENO)) return {};
    return [shown = -1](std::uint64_t done, std::uint64_t total) mutable {
        const int percent = static_cast<int>(done * 100 / total);
        if (percent != shown) {
            shown = percent;
            std::fprintf(stderr, "\r%d%%%s", percent, done == total ? "\r    \r" : "");
            std::fflush(stderr);
        }
        return true;
    };
}

int RunCompare(Context& ctx) {
    std::string lenText;
    int len = kDefaultRelevLen;
    if (ctx.TakeOption("--len", lenText)) {
        std::size_t used = 0;
        try {
            len = std::stoi(lenText, &used);
        } catch (const std::exception&) {
            used = 0;
        }
        if (used == 0 || used != lenText.size() || len < 1 || len > 15)
            throw UsageError("--len must be a whole number from 1 to 15");
    }
    const std::string& method = ctx.Arg(0, "method (1 or 2)");
    if (method != "1" && method != "2") throw UsageError("method must be 1 or 2");
    const std::string a = PaneText(ctx.ReadText(ctx.Arg(1, "FILE_A")));
    const std::string b = PaneText(ctx.ReadText(ctx.Arg(2, "FILE_B")));
    NoMoreArgs(ctx, 3);
    int percent = 0;
    if (method == "1") {
        percent = PhraseSimilarity(len, a, b, TerminalProgress(a.size() + b.size() > kPhraseQuietChars)).value_or(0);
    } else {
        if (a.empty() || b.empty()) throw UsageError("method 2 needs two texts that are not empty");
        percent = RunSimilarityPercent(
                      a, b, TerminalProgress(static_cast<std::uint64_t>(a.size()) * b.size() > kRunMatchQuietCells))
                      .value_or(0);
    }
    ctx.WriteText(std::to_string(percent) + "%\n");
    return 0;
}

const Registrar kWords({"words", "words DIGITS", "a whole number of up to 21 digits in Russian words",
                        RunWords});
const Registrar kAmount({"amount", "amount rub|usd|eur AMOUNT [--locale NAME]",
                         "a money amount in words (the locale's decimal separator)", RunAmount});
const Registrar kUsCommas({"uscommas", "uscommas TEXT", "groups the characters in threes with commas",
                           RunUsCommas});
const Registrar kCompare({"compare", "compare 1|2 FILE_A FILE_B [--len N]",
                          "similarity in percent: 1 phrases (length N, default 3), 2 runs", RunCompare});

} // namespace

} // namespace bq::cli

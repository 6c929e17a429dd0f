// brisquill-tool: spelling. Prints each misspelt word as "LINE:COLUMN: WORD"
// (both from 1, the column in characters), so scripts can walk the list.
#include "cli/Tool.h"

#include "core/codec/Cp1251.h"
#include "core/spelling/Speller.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace bq::cli {

namespace {

// Lists the misspelt words of a text with their places, and exits with 1 when there are any.
// RunSpell sets up the Speller from the options, insisting on a dictionary for each language
// chosen, then walks the text line by line. The work is done in UTF-8 whatever the input was;
// Write turns the list back into Windows-1251 unless --utf8 is on.
SpellSettings LanguagesFrom(const std::string& list) {
    SpellSettings s;
    s.russian = s.english = false;
    std::size_t start = 0;
    // With <= an empty list or a trailing comma still yields an empty item, which is refused
    // below.
    while (start <= list.size()) {
        // min turns "not found" into the end of the list. For "ru,en" the items end at 2 and 5, so
        // start goes 0, 3, 6 and the loop stops.
        const std::size_t comma = std::min(list.find(',', start), list.size());
        const std::string lang = list.substr(start, comma - start);
        if (lang == "ru") s.russian = true;
        else if (lang == "en") s.english = true;
        else throw UsageError("unknown language '" + lang + "' (ru, en or ru,en)");
        start = comma + 1;
    }
    return s;
}

void Write(const Context& ctx, const std::string& utf8) {
    if (!ctx.utf8) return ctx.WriteText(Utf8ToCp1251(utf8));
    // The flush makes a full disk show up here, as an OutputError, and not unnoticed at exit.
    if (std::fwrite(utf8.data(), 1, utf8.size(), stdout) != utf8.size() || std::fflush(stdout) != 0)
        throw OutputError(std::string("cannot write the output: ") + std::strerror(errno));
}

int RunSpell(Context& ctx) {
    std::string langs = "ru,en", personal;
    ctx.TakeOption("--lang", langs);
    const bool hasPersonal = ctx.TakeOption("--dict", personal);
    SpellSettings settings = LanguagesFrom(langs);
    // The flags are turned round: --capitals asks for words in capitals to be checked, so it
    // switches the ignoring off.
    settings.filter.ignoreCapitals = !ctx.TakeFlag("--capitals");
    settings.filter.ignoreDigits = !ctx.TakeFlag("--digits");
    const std::string file = ctx.OptionalFile(0);

    Speller speller;
    if (settings.russian && !speller.HasRussian())
        throw UsageError("no Russian dictionary (ru_RU.aff, ru_RU.dic in /usr/share/hunspell or DICPATH)");
    if (settings.english && !speller.HasEnglish())
        throw UsageError("no English dictionary (en_US.aff, en_US.dic in /usr/share/hunspell or DICPATH)");
    speller.SetSettings(settings);
    if (hasPersonal) {
        IoResult r = FileExists(personal) ? speller.UsePersonalDictionary(personal)
                                          : IoResult{false, "No such file"};
        if (!r) throw UsageError("cannot read " + personal + ": " + r.error);
    }

    const std::string bytes = ctx.ReadBytes(file);
    const std::string text = ctx.utf8 ? bytes : Cp1251ToUtf8(bytes);
    std::string out;
    bool any = false;
    std::size_t lineNo = 1, start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos) end = text.size();
        const std::string_view line(text.data() + start, end - start);
        for (const SpellWord& w : speller.Misspelt(line)) {
            any = true;
            // w.column counts from 0: a word opening the third line prints as 3:1.
            out += std::to_string(lineNo) + ":" + std::to_string(w.column + 1) + ": ";
            out.append(line.substr(w.byteStart, w.byteLength));
            out += '\n';
        }
        // The shift binds tighter than the comparison, so the limit is 65536 bytes.
        if (out.size() > 1 << 16) {
            Write(ctx, out);
            out.clear();
        }
        start = end;
        if (start < text.size() && text[start] == '\r') ++start; // CR LF, CR or LF ends a line
        if (start < text.size() && text[start] == '\n' && (start == end || text[end] == '\r')) ++start;
        ++lineNo;
    }
    Write(ctx, out);
    return any ? 1 : 0;
}

const Registrar kSpell({"spell", "spell [--lang ru,en] [--dict WORDS] [--capitals] [--digits] [FILE]",
                        "misspelt words as LINE:COLUMN: WORD, exit 1 when any; --dict: your own word list",
                        RunSpell});

} // namespace

} // namespace bq::cli

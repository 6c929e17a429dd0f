/*
 * Splits a parameter text into arguments in one pass over its bytes, counting each run of
 * backslashes before deciding what a following quote means. Conversion to UTF-8 comes after the
 * split, argument by argument.
 */
#include "core/extensions/ProgramArguments.h"

#include "core/codec/Cp1251.h"

namespace bq {

std::vector<std::string> SplitCommandLine(std::string_view text) {
    text = text.substr(0, text.find('\0'));
    std::vector<std::string> args;
    size_t i = 0;
    const size_t n = text.size();
    auto blank = [&](size_t k) { return text[k] == ' ' || text[k] == '\t'; };
    for (;;) {
        while (i < n && blank(i))
            ++i;
        if (i == n) break;
        std::string arg;
        bool quoted = false;
        while (i < n) {
            size_t slashes = 0;
            while (i < n && text[i] == '\\')
                ++slashes, ++i;
            bool copy = true;
            if (i < n && text[i] == '"') {
                if (slashes % 2 == 0) {
                    if (quoted && i + 1 < n && text[i + 1] == '"')
                        ++i; // "" inside quotes: one literal quote
                    else
                        copy = false, quoted = !quoted;
                }
                // Three backslashes and a quote: the count is odd, so copy stays true, 3 / 2 = 1
                // backslash is written and the quote follows it.
                slashes /= 2;
            }
            arg.append(slashes, '\\');
            // Backslashes may have run to the end, so i is checked before text[i] is read.
            if (i == n || (!quoted && blank(i))) break;
            if (copy) arg += text[i];
            ++i;
        }
        // Pushed even when empty: a bare "" is an argument.
        args.push_back(std::move(arg));
    }
    return args;
}

std::vector<std::string> ProgramArgumentsFromSelection(std::string_view cp1251) {
    std::vector<std::string> args = SplitCommandLine(cp1251);
    for (std::string& a : args)
        a = Cp1251ToUtf8(a);
    return args;
}

} // namespace bq

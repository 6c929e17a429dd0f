/*
 * Reduces HTML to plain text by searching for fixed marks, without a parser. StripHtml chains the
 * steps, and blanks are collapsed last because "&nbsp;" only becomes a blank in ReplaceEntities.
 */
#include "core/html/HtmlText.h"

#include "core/textops/StringCollection.h"

namespace bq {

std::string StripTags(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    for (;;) {
        const std::size_t open = text.find('<', pos);
        if (open == std::string_view::npos) {
            out.append(text.substr(pos));
            break;
        }
        out.append(text.substr(pos, open - pos));
        const std::size_t close = text.find('>', open + 1);
        if (close == std::string_view::npos) break; // an unclosed tag runs to the end
        // In "a<b<c>d>e" the tag opens at 1 and closes at 5, so the scan resumes at "d" and the
        // later ">" is copied as text.
        pos = close + 1;
    }
    return out;
}

std::string ReplaceSubstrings(std::string_view text, std::string_view sought, std::string_view replacement,
                              bool caseSensitive) {
    return TStringCollection::ReplaceAll(text, sought, replacement,
                                         caseSensitive ? CaseRule::Exact : CaseRule::IgnoreAscii);
}

std::string ReplaceEntities(std::string_view text) {
    std::string out = ReplaceSubstrings(text, "&nbsp;", " ", false);
    out = ReplaceSubstrings(out, "&reg", "(r)", false);
    return ReplaceSubstrings(out, "&copy", "(c)", false);
}

std::string StripHtml(std::string_view text) {
    return TStringCollection::CollapseChar(ReplaceEntities(StripTags(text)), ' ');
}

} // namespace bq

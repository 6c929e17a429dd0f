/*
 * Turns a '|'-separated string of alternating descriptions and pattern lists into Qt name filters.
 * ParseDialogFilter pairs the parts, trims the descriptions and rewrites each pattern as a Qt
 * wildcard; QtNameFilter then joins a pair into one string, and QtNameFilters runs both steps.
 */
#include "core/formats/DialogFilter.h"

#include <algorithm>

namespace bq {
namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

std::vector<std::string_view> Split(std::string_view s, char sep) {
    std::vector<std::string_view> parts;
    // Empty parts are kept, because callers pair parts by position: "a||b" gives "a", "" and "b".
    for (size_t start = 0;;) {
        size_t end = s.find(sep, start);
        parts.push_back(s.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

// With AnyCase "*.Txt" becomes "*.[tT][xX][tT]". A blank becomes '?' since QtNameFilter separates
// patterns with spaces, and '[' is bracketed so that it stays literal.
std::string ConvertPattern(std::string_view pattern, PatternCase patternCase) {
    // As a Qt wildcard "*.*" would miss names without a dot.
    if (pattern == "*.*") return "*";
    std::string out;
    for (char c : pattern) {
        const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
        if (c == '[')
            out += "[[]";
        else if (c == ' ' || c == '\t')
            out += '?';
        else if (patternCase == PatternCase::AnyCase && lower >= 'a' && lower <= 'z')
            out += {'[', lower, static_cast<char>(lower - 32), ']'};
        else
            out += c;
    }
    return out;
}

// "All files (*.*)" -> "All files": the patterns are shown after it anyway.
std::string_view WithoutPatternNote(std::string_view description) {
    std::string_view d = Trim(description);
    if (d.empty() || d.back() != ')') return d;
    size_t open = d.rfind('(');
    if (open == std::string_view::npos) return d;
    std::string_view inside = d.substr(open);
    // Only a closing note holding a wildcard is cut: "Text (*.txt)" becomes "Text", while "Files
    // (old)" stays whole.
    if (inside.find_first_of("*?") == std::string_view::npos) return d;
    return Trim(d.substr(0, open));
}

} // namespace

std::vector<NameFilter> ParseDialogFilter(std::string_view filter, PatternCase patternCase) {
    std::vector<NameFilter> out;
    std::vector<std::string_view> parts = Split(filter, '|');
    // A last part without a partner is ignored, which also covers the empty part after a trailing
    // '|'.
    for (size_t i = 0; i + 1 < parts.size(); i += 2) {
        NameFilter f;
        f.description = WithoutPatternNote(parts[i]);
        for (std::string_view p : Split(parts[i + 1], ';')) {
            p = Trim(p);
            if (p.empty()) continue;
            std::string converted = ConvertPattern(p, patternCase);
            // Duplicates are compared after conversion, so under AnyCase "*.TXT" and "*.txt" count
            // as one; the first keeps its place.
            if (std::find(f.patterns.begin(), f.patterns.end(), converted) == f.patterns.end())
                f.patterns.push_back(std::move(converted));
        }
        // A pair whose list holds only blanks and ';' yields no filter.
        if (!f.patterns.empty()) out.push_back(std::move(f));
    }
    return out;
}

std::string QtNameFilter(const NameFilter& filter) {
    std::string out = filter.description;
    if (!out.empty()) out += ' ';
    out += '(';
    for (size_t i = 0; i < filter.patterns.size(); ++i) {
        if (i) out += ' ';
        out += filter.patterns[i];
    }
    out += ')';
    return out;
}

std::vector<std::string> QtNameFilters(std::string_view filter, PatternCase patternCase) {
    std::vector<std::string> out;
    for (const NameFilter& f : ParseDialogFilter(filter, patternCase))
        out.push_back(QtNameFilter(f));
    return out;
}

} // namespace bq

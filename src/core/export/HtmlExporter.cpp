/*
 * Builds the page in two steps, because the style sheet stands before the text but depends on it.
 * The text is converted first, with a span around each stretch that differs from the plain look,
 * while the distinct looks gather in a list. The head is then written with one class per list
 * entry. A look's index is its class number, so entries must not be moved or removed once a span
 * refers to them.
 */
#include "core/export/HtmlExporter.h"

#include <cstdio>

namespace bq {

namespace {

std::string Hex(std::uint32_t rgb) {
    // Exactly "#", six digits and the terminating zero; the mask below keeps the number to six
    // digits.
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%06X", static_cast<unsigned>(rgb & 0xFFFFFF));
    return buf;
}

// One character of the text or the title, in Windows-1251 with the markup escaped.
void AppendCharacter(std::string& out, char32_t cp) {
    switch (cp) {
    case '<':
        out += "&lt;";
        return;
    case '>':
        out += "&gt;";
        return;
    case '&':
        out += "&amp;";
        return;
    case '"':
        out += "&quot;";
        return;
    case '\'':
        out += "&#39;";
        return;
    case '\t':
    case '\n':
        out += static_cast<char>(cp);
        return;
    case 0: // a NUL has no place in a page
        out += "&#65533;";
        return;
    default:
        break;
    }
    if (cp >= 0x20 && cp < 0x7F) {
        out += static_cast<char>(cp);
        return;
    }
    // Control characters and 0x7F skip the lookup and go out as numeric references, as does
    // anything without a byte: U+4E2D becomes "&#20013;".
    const int b = cp >= 0x80 ? UnicodeToCp1251(cp) : -1;
    if (b >= 0)
        out += static_cast<char>(b);
    else
        out += "&#" + std::to_string(static_cast<unsigned long>(cp)) + ";";
}

// A font name inside a CSS string: quotes and backslashes escaped, and no "<"
// that could end the style element early.
std::string CssString(std::string_view utf8) {
    std::string s = "'";
    std::size_t i = 0;
    while (i < utf8.size()) {
        const char32_t cp = NextUtf8(utf8, i);
        if (cp == '\'' || cp == '\\') {
            s += '\\';
            s += static_cast<char>(cp);
        } else if (cp < 0x20 || cp == '<' || cp == '>' || cp == '&' || cp == 0x7F) {
            char buf[12];
            // The space ends the escape and is not part of the name. Without it "<b" would come
            // out as "\3Cb", which reads as a single character because "b" is also a hex digit.
            // The buffer holds even eight digits.
            std::snprintf(buf, sizeof buf, "\\%X ", static_cast<unsigned>(cp));
            s += buf;
        } else if (cp < 0x80) {
            s += static_cast<char>(cp);
        } else {
            const int b = UnicodeToCp1251(cp);
            if (b >= 0) {
                s += static_cast<char>(b);
            } else {
                char buf[12];
                std::snprintf(buf, sizeof buf, "\\%X ", static_cast<unsigned>(cp));
                s += buf;
            }
        }
    }
    return s + "'";
}

std::string Rule(const ExportStyle& s) {
    std::string r = "color: " + Hex(s.foreground) + ";";
    if (s.background) r += " background-color: " + Hex(*s.background) + ";";
    if (s.bold) r += " font-weight: bold;";
    if (s.italic) r += " font-style: italic;";
    if (s.underline) r += " text-decoration: underline;";
    return r;
}

} // namespace

std::string ExportHtml(const StyledText& doc) {
    // The text first, collecting the looks it uses; they become the style sheet.
    std::vector<ExportStyle> looks;
    std::string body;
    body.reserve(doc.text.size() + doc.text.size() / 4);
    // Holds just what the body rule already provides, so text in this look needs no span. A
    // default style that is bold or has its own background differs from it and does get one.
    const ExportStyle plain{doc.defaultStyle.foreground, std::nullopt, false, false, false};
    int open = -1; // index into looks of the span being written, -1 for none
    ForEachCharacter(doc, [&](std::uint8_t number, char32_t cp) {
        const ExportStyle& look = StyleOf(doc, number);
        int want = -1;
        if (!(look == plain)) {
            // The look of the open span is tried first, which spares the search below for each
            // further character of a stretch.
            if (open >= 0 && looks[open] == look) {
                want = open;
            } else {
                // Looks are compared by value, so two style numbers that look the same share one
                // class and do not break a span.
                std::size_t k = 0;
                while (k < looks.size() && !(looks[k] == look))
                    ++k;
                if (k == looks.size()) looks.push_back(look);
                want = static_cast<int>(k);
            }
        }
        // The old span is closed before a new one opens, so spans never nest.
        if (want != open) {
            if (open >= 0) body += "</span>";
            if (want >= 0) body.append("<span class=\"s").append(std::to_string(want)).append("\">");
            open = want;
        }
        AppendCharacter(body, cp);
    });
    // The loop closes a span only when the look changes, so one that reaches the end of the text
    // is still open here.
    if (open >= 0) body += "</span>";

    std::string title;
    const std::string t = ExportTitle(doc.title);
    for (std::size_t i = 0; i < t.size();) {
        const char32_t cp = NextUtf8(t, i);
        // Breaks and tabs become spaces to keep the title on one line; its markup characters are
        // escaped like those of the text.
        AppendCharacter(title, cp == '\r' || cp == '\n' || cp == '\t' ? U' ' : cp);
    }

    std::string out;
    out.reserve(body.size() + 1024);
    out += "<!DOCTYPE html>\n"
           "<html>\n"
           "<head>\n"
           "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\" />\n"
           "<title>";
    out += title;
    out += "</title>\n<style type=\"text/css\">\n";
    out += "body { background-color: " + Hex(doc.background) +
           "; color: " + Hex(doc.defaultStyle.foreground) + "; }\n";
    out += "pre { font-family: " + CssString(doc.fontName) +
           ", monospace; font-size: " + std::to_string(doc.fontSize) + "pt; }\n";
    // Must use the same numbering as the spans: the first look found is "s0" in both places.
    for (std::size_t k = 0; k < looks.size(); ++k)
        out += ".s" + std::to_string(k) + " { " + Rule(looks[k]) + " }\n";
    // The line break after <pre> is swallowed by every reader, so a first empty line survives.
    out += "</style>\n</head>\n<body>\n<pre>\n";
    out += body;
    out += "</pre>\n</body>\n</html>\n";
    return out;
}

} // namespace bq

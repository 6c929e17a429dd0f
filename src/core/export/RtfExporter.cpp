/*
 * Writes the body before the header, because colours get their numbers as the text is walked and
 * the colour table has to come first in the document. Each stretch that differs from the plain
 * look is a brace group of its own, so its closing brace brings back the settings made just before
 * the body. The finished pieces are then joined: fonts, colours, title, page background, text.
 */
#include "core/export/RtfExporter.h"

#include <cstdio>

namespace bq {

namespace {

// One character in RTF's text form. Only ASCII goes out as itself, so the file is
// 7-bit whatever reads it.
void AppendCharacter(std::string& out, char32_t cp) {
    switch (cp) {
    case '\\':
        out += "\\\\";
        return;
    case '{':
        out += "\\{";
        return;
    case '}':
        out += "\\}";
        return;
    case '\t':
        // The space ends the control word and is not shown. Without it a tab before "le" would
        // read as the unrelated word "\table". After "\par" the line feed does the same job.
        out += "\\tab ";
        return;
    case '\n':
        out += "\\par\n";
        return;
    case 0: // no character to show
        return;
    default:
        break;
    }
    char buf[24];
    if (cp >= 0x20 && cp < 0x7F) {
        out += static_cast<char>(cp);
        return;
    }
    const int b = cp >= 0x80 ? UnicodeToCp1251(cp) : -1;
    if (b >= 0) {
        std::snprintf(buf, sizeof buf, "\\'%02x", static_cast<unsigned>(b));
        out += buf;
        return;
    }
    // \uN takes a signed 16-bit number, and characters past U+FFFF a surrogate pair;
    // the "?" after each is what a reader without Unicode shows (\uc1).
    auto unit = [&](unsigned u) {
        std::snprintf(buf, sizeof buf, "\\u%d?",
                      u >= 0x8000 ? static_cast<int>(u) - 0x10000 : static_cast<int>(u));
        out += buf;
    };
    if (cp > 0xFFFF && cp <= 0x10FFFF) {
        unit(0xD800 + ((cp - 0x10000) >> 10));
        unit(0xDC00 + ((cp - 0x10000) & 0x3FF));
    } else {
        unit(cp > 0x10FFFF ? 0xFFFD : static_cast<unsigned>(cp));
    }
}

void AppendText(std::string& out, std::string_view utf8, bool oneLine) {
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t cp = NextUtf8(utf8, i);
        // In one-line fields a break or tab becomes a space, which keeps \par and \tab out of the
        // font name and the title.
        AppendCharacter(out, oneLine && (cp == '\r' || cp == '\n' || cp == '\t') ? U' ' : cp);
    }
}

// The colour table, numbered from 1 (0 is the reader's automatic colour).
class Colours {
public:
    // Returns the number of a known colour or appends a new one. Entries are never moved, so
    // numbers already written stay valid, but Table must be called after the last Index call.
    int Index(std::uint32_t rgb) {
        // Without the mask, higher bits would keep equal colours apart and push the red value in
        // Table above 255.
        rgb &= 0xFFFFFF;
        for (std::size_t k = 0; k < list_.size(); ++k)
            if (list_[k] == rgb) return static_cast<int>(k) + 1;
        list_.push_back(rgb);
        return static_cast<int>(list_.size());
    }
    std::string Table() const {
        // The lone semicolon is the empty entry 0, which makes the first listed colour number 1.
        std::string t = "{\\colortbl ;";
        for (std::uint32_t c : list_)
            t += "\\red" + std::to_string(c >> 16) + "\\green" + std::to_string((c >> 8) & 0xFF) + "\\blue" +
                 std::to_string(c & 0xFF) + ";";
        return t + "}\n";
    }

private:
    std::vector<std::uint32_t> list_;
};

} // namespace

std::string ExportRtf(const StyledText& doc) {
    Colours colours;
    // Text and page colours are entered first, so they take numbers 1 and 2, or share 1 when they
    // are equal.
    const int text = colours.Index(doc.defaultStyle.foreground);
    const int page = colours.Index(doc.background);
    const ExportStyle plain{doc.defaultStyle.foreground, std::nullopt, false, false, false};

    std::string body;
    body.reserve(doc.text.size() * 2);
    const ExportStyle* open = nullptr; // the look of the group being written, none for plain text
    ForEachCharacter(doc, [&](std::uint8_t number, char32_t cp) {
        const ExportStyle* look = &StyleOf(doc, number);
        if (*look == plain) look = nullptr;
        // The group goes on when both looks are plain or equal by value; comparing pointers alone
        // would split it between two style numbers that look the same.
        if (!(look == open || (look && open && *look == *open))) {
            if (open) body += "}";
            if (look) {
                body += "{\\cf" + std::to_string(colours.Index(look->foreground));
                if (look->background) {
                    const std::string bg = std::to_string(colours.Index(*look->background));
                    body += "\\chcbpat" + bg + "\\cb" + bg;
                }
                if (look->bold) body += "\\b";
                if (look->italic) body += "\\i";
                if (look->underline) body += "\\ul";
                // Ends the last control word; otherwise a text starting with "7" after "\cf3"
                // would read as colour 37.
                body += ' ';
            }
            open = look;
        }
        AppendCharacter(body, cp);
    });
    if (open) body += "}";

    // The fill colour of the page background is written as blue-green-red.
    const std::uint32_t bgr =
        ((doc.background & 0xFF) << 16) | (doc.background & 0xFF00) | ((doc.background >> 16) & 0xFF);
    std::string out;
    out.reserve(body.size() + 1024);
    out += "{\\rtf1\\ansi\\ansicpg1251\\deff0\\deflang1049\\uc1\n{\\fonttbl{\\f0\\fmodern\\fcharset204 ";
    AppendText(out, doc.fontName, true);
    out += ";}}\n";
    // Safe to number only now: the body above has already asked for every colour it uses.
    out += colours.Table();
    out += "{\\info{\\title ";
    AppendText(out, ExportTitle(doc.title), true);
    out += "}}\n";
    out += "{\\*\\background{\\shp{\\*\\shpinst{\\sp{\\sn fillColor}{\\sv " + std::to_string(bgr) +
           "}}{\\sp{\\sn fFilled}{\\sv 1}}}}}\n";
    // \fs counts half points, so a 10-point font is written as 20.
    out += "\\viewkind4\\viewbksp1\\pard\\plain\\f0\\fs" + std::to_string(doc.fontSize * 2) + "\\cf" +
           std::to_string(text) + "\\cbpat" + std::to_string(page) + " ";
    out += body;
    out += "\\par\n}\n";
    return out;
}

} // namespace bq

// The pane's highlighted text and style looks for the exporters, and its print colours.
#include "app/EditorWidget.h"

#include <algorithm>
#include <set>

namespace bq {

namespace {

// Scintilla keeps colours as 0x00BBGGRR.
std::uint32_t Rgb(long bgr) {
    const auto v = static_cast<std::uint32_t>(bgr);
    return ((v & 0xFF) << 16) | (v & 0xFF00) | ((v >> 16) & 0xFF);
}

// Readable on white paper: the colour's luma stays well below white's.
bool DarkEnough(std::uint32_t rgb) {
    const int r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
    return 299 * r + 587 * g + 114 * b < 160 * 1000;
}

// Styles 32..39 are the widget's own (line numbers, braces, indent guides).
bool IsTextStyle(int style) {
    return style < Sci::STYLE_DEFAULT || style > Sci::STYLE_LASTPREDEFINED;
}

} // namespace

StyledText TextEditor::StyledContents() const {
    StyledText out;
    const long length = Send(Sci::SCI_GETLENGTH);
    // Styling normally runs only as far as the view has been drawn.
    Send(Sci::SCI_COLOURISE, 0, -1);
    if (length > 0) {
        std::string styled(static_cast<size_t>(2 * length + 2), '\0');
        SendScintilla(Sci::SCI_GETSTYLEDTEXT, 0L, length, styled.data());
        out.text.resize(static_cast<size_t>(length));
        out.styles.resize(static_cast<size_t>(length));
        // Piece breaks of long lines are the widget's, not the document's.
        auto soft = soft_.begin();
        std::size_t n = 0;
        for (long i = 0; i < length; ++i) {
            if (soft != soft_.end() && *soft == i) {
                ++soft;
                continue;
            }
            out.text[n] = styled[static_cast<size_t>(2 * i)];
            out.styles[n++] = static_cast<std::uint8_t>(styled[static_cast<size_t>(2 * i + 1)]);
        }
        out.text.resize(n);
        out.styles.resize(n);
    }
    auto look = [this](int style) {
        ExportStyle s;
        s.foreground = Rgb(Send(Sci::SCI_STYLEGETFORE, style));
        s.background = Rgb(Send(Sci::SCI_STYLEGETBACK, style));
        s.bold = Send(Sci::SCI_STYLEGETBOLD, style) != 0;
        s.italic = Send(Sci::SCI_STYLEGETITALIC, style) != 0;
        s.underline = Send(Sci::SCI_STYLEGETUNDERLINE, style) != 0;
        return s;
    };
    const ExportStyle base = look(Sci::STYLE_DEFAULT);
    const std::uint32_t page = base.background.value_or(0xFFFFFF);
    out.background = page;
    out.defaultStyle = base;
    out.defaultStyle.background.reset();

    const std::set<std::uint8_t> used(out.styles.begin(), out.styles.end());
    const int top = used.empty() ? -1 : *used.rbegin();
    out.styleTable.assign(static_cast<size_t>(top + 1), out.defaultStyle);
    for (std::uint8_t n : used) {
        ExportStyle s = look(n);
        if (s.background == page) s.background.reset(); // the page shows through
        out.styleTable[n] = s;
    }
    out.fontName = font_.family().toStdString();
    out.fontSize = font_.pointSize() > 0 ? font_.pointSize() : 10;
    return out;
}

void TextEditor::PreparePrinting() {
    bool dark = true;
    for (int style = 0; style <= Sci::STYLE_MAX && dark; ++style)
        if (IsTextStyle(style)) dark = DarkEnough(Rgb(Send(Sci::SCI_STYLEGETFORE, style)));
    Send(Sci::SCI_SETPRINTCOLOURMODE, dark ? Sci::SC_PRINT_COLOURONWHITE : Sci::SC_PRINT_BLACKONWHITE);
}

} // namespace bq

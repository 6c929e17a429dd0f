// The pane's look, kept across syntax changes: the highlighter, the font and
// colours, and the gutter.
#include "app/EditorWidget.h"

#include "app/Highlighters.h"

#include <Qsci/qscilexer.h>
#include <algorithm>

namespace bq {

namespace {
QColor FromBgr(long v) { return QColor(int(v & 0xff), int((v >> 8) & 0xff), int((v >> 16) & 0xff)); }
} // namespace

void TextEditor::ApplyLook() {
    if (QsciLexer* l = w_->lexer()) {
        l->setDefaultFont(font_);
        l->setFont(font_, -1);
        l->setDefaultPaper(paper_);
        l->setPaper(paper_, -1);
        l->setDefaultColor(textColor_);
        l->setColor(textColor_, 0);
        w_->recolor();
    } else {
        w_->setFont(font_);
        w_->setColor(textColor_);
        w_->setPaper(paper_);
    }
    SendScintilla(Sci::SCI_SETCARETFORE, textColor_);
}

void TextEditor::SetSyntax(int index) {
    if (index < 0 || index >= static_cast<int>(Syntaxes().size())) index = 0;
    if (index != 0 && !HasStyleStorage()) {
        // Highlighting needs the per-byte style storage that a large plain text
        // was loaded without: the text moves to a document that has it.
        syntax_ = index;
        MoveToStyledDocument();
        return;
    }
    QsciLexer* old = w_->lexer();
    QsciLexer* fresh = CreateLexer(index, w_);
    w_->setLexer(fresh);
    delete old;
    syntax_ = index;
    if (!fresh) {
        // Plain text: a word is any run of characters from "!" up.
        std::string chars;
        for (int c = 33; c < 128; ++c) chars += static_cast<char>(c);
        SendScintilla(Sci::SCI_SETWORDCHARS, 0UL, chars.c_str());
    }
    ApplyLook();
}

void TextEditor::SetTextFont(const QFont& font) {
    font_ = font;
    ApplyLook();
}

void TextEditor::SetTextColor(const QColor& color) {
    textColor_ = color;
    ApplyLook();
}

void TextEditor::SetBackground(const QColor& color) {
    paper_ = color;
    ApplyLook();
}

void TextEditor::SetGutter(const GutterLook& look) {
    gutter_ = look;
    w_->setMarginsBackgroundColor(look.color);
    UpdateGutterWidth();
}

void TextEditor::UpdateGutterWidth() {
    const bool numbers = gutter_.visible && gutter_.lineNumbers;
    int width = 0;
    if (numbers) {
        // The digit count is a minimum: the strip grows with the number of lines.
        const int needed = static_cast<int>(QString::number(std::max(1, w_->lines())).size());
        const int digits = std::clamp(std::max(gutter_.digits, needed), 1, 12);
        const std::string sample(static_cast<size_t>(digits), '9');
        const int text = static_cast<int>(SendScintilla(Sci::SCI_TEXTWIDTH, Sci::STYLE_LINENUMBER, sample.c_str()));
        width = std::clamp(gutter_.leftOffset, 0, 1000) + text + std::clamp(gutter_.rightOffset, 0, 1000);
    }
    if (pieceGutter_ && gutter_.visible && !numbers) {
        // Room for the continuation marks of a long line's pieces alone.
        const int mark = static_cast<int>(SendScintilla(Sci::SCI_TEXTWIDTH, Sci::STYLE_LINENUMBER, "\xe2\x86\xaa"));
        width = std::clamp(gutter_.leftOffset, 0, 1000) + mark + std::clamp(gutter_.rightOffset, 0, 1000);
    }
    if (!pieceGutter_) w_->setMarginLineNumbers(0, numbers);
    if (w_->marginWidth(0) != width) w_->setMarginWidth(0, width);
    w_->setMarginWidth(1, gutter_.visible ? 30 : 0);
}
QFont TextEditor::GutterFont() const {
    const unsigned long gutter = Sci::STYLE_LINENUMBER;
    const long faceLength = SendScintilla(Sci::SCI_STYLEGETFONT, gutter, static_cast<const char*>(nullptr));
    std::string face(static_cast<std::size_t>(std::max(0L, faceLength)) + 1, '\0');
    SendScintilla(Sci::SCI_STYLEGETFONT, gutter, face.data());
    face.resize(static_cast<std::size_t>(std::max(0L, faceLength)));
    const long size = Send(Sci::SCI_STYLEGETSIZE, static_cast<long>(gutter));
    QFont f(QString::fromStdString(face), size > 0 ? static_cast<int>(size) : 8);
    f.setBold(Send(Sci::SCI_STYLEGETBOLD, static_cast<long>(gutter)) != 0);
    f.setItalic(Send(Sci::SCI_STYLEGETITALIC, static_cast<long>(gutter)) != 0);
    return f;
}

void TextEditor::SetGutterFont(const QFont& font) {
    w_->setMarginsFont(font);
    UpdateGutterWidth();
}

QColor TextEditor::GutterBackground() const { return FromBgr(Send(Sci::SCI_STYLEGETBACK, Sci::STYLE_LINENUMBER)); }

int TextEditor::LineNumbersWidth() const { return w_->marginWidth(0); }

int TextEditor::BookmarkStripWidth() const { return w_->marginWidth(1); }

QColor TextEditor::StyleColor(int style) const { return FromBgr(Send(Sci::SCI_STYLEGETFORE, style)); }

void TextEditor::TakeGutterLookFrom(const TextEditor& main) {
    // The font and colour of the numbers first, as the gutter's width follows the
    // font, then its settings (colour, offsets, digits, line numbers).
    const QFont numbers = main.GutterFont();
    if (!numbers.family().isEmpty()) w_->setMarginsFont(numbers);
    w_->setMarginsForegroundColor(FromBgr(main.Send(Sci::SCI_STYLEGETFORE, Sci::STYLE_LINENUMBER)));
    SetGutter(main.Gutter());
}

} // namespace bq

// Marks drawn over the text: line backgrounds for the differences between the
// compare panes, boxes for the words that differ inside a line, and squiggles
// under misspelt words. Lines use markers and words use indicators, so the
// widget moves both with the text as it is edited.
#include "app/EditorWidget.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QResizeEvent>
#include <algorithm>

namespace bq {

namespace {

// Markers 0..9 are the bookmarks.
constexpr int kInsertedMarker = 20;
// Scintilla keeps markers 25 to 31 for folding, so the three line marks stay below that range as
// well as above the bookmarks.
constexpr int kDeletedMarker = 21;
constexpr int kChangedMarker = 22;
// Indicators 8 and above belong to the program (0..7 are the lexers').
constexpr int kChangedPartIndicator = 9;
constexpr int kMisspeltIndicator = 10;

// Gives -1 for the kinds drawn as indicators. The methods below tell line marks from word marks by
// that sign, so a new kind needs a case here or in IndicatorOf, or they ignore it.
int MarkerOf(TextEditor::Mark kind) {
    switch (kind) {
    case TextEditor::Mark::Inserted: return kInsertedMarker;
    case TextEditor::Mark::Deleted: return kDeletedMarker;
    case TextEditor::Mark::Changed: return kChangedMarker;
    default: return -1;
    }
}

int IndicatorOf(TextEditor::Mark kind) {
    switch (kind) {
    case TextEditor::Mark::ChangedPart: return kChangedPartIndicator;
    case TextEditor::Mark::Misspelt: return kMisspeltIndicator;
    default: return -1;
    }
}

} // namespace

// To be run once per pane: a second run would connect the scroll notice again, and each scroll
// would then emit ViewMoved twice.
void TextEditor::SetUpMarks() {
    const struct {
        int marker;
        QColor paper;
    } lines[] = {
        {kInsertedMarker, QColor(0xd4, 0xf4, 0xd4)},
        {kDeletedMarker, QColor(0xf8, 0xd4, 0xd4)},
        {kChangedMarker, QColor(0xfa, 0xf0, 0xc8)},
    };
    for (const auto& l : lines) {
        w_->markerDefine(QsciScintilla::Background, l.marker);
        w_->setMarkerBackgroundColor(l.paper, l.marker);
    }
    Send(Sci::SCI_INDICSETSTYLE, kChangedPartIndicator, Sci::INDIC_STRAIGHTBOX);
    Send(Sci::SCI_INDICSETFORE, kChangedPartIndicator, 0x0060c0); // BGR: orange
    // Alpha runs from 0 to 255, so 90 fills the box at about 35 percent; drawn under the text, it
    // leaves the letters clear.
    Send(Sci::SCI_INDICSETALPHA, kChangedPartIndicator, 90);
    Send(Sci::SCI_INDICSETUNDER, kChangedPartIndicator, 1);
    Send(Sci::SCI_INDICSETSTYLE, kMisspeltIndicator, Sci::INDIC_SQUIGGLE);
    Send(Sci::SCI_INDICSETFORE, kMisspeltIndicator, 0x0000e0); // BGR: red

    // The argument is a set of flags, hence the bit test: caret moves and edits raise the same
    // notice and are left out unless the view scrolled vertically too.
    connect(w_, &Sci::SCN_UPDATEUI, this, [this](int updated) {
        if (updated & Sci::SC_UPDATE_V_SCROLL) emit ViewMoved();
    });
}

void TextEditor::MarkLines(Mark kind, int first, int count) {
    const int marker = MarkerOf(kind);
    if (marker < 0) return;
    // Every piece of a long line takes its line's mark.
    const long lines = Send(Sci::SCI_GETLINECOUNT);
    const long end = std::min(FirstShownLine(first + count), lines);
    for (long line = FirstShownLine(std::max(first, 0)); line < end; ++line) Send(Sci::SCI_MARKERADD, line, marker);
}

void TextEditor::SetTextMark(Mark kind, int line, int column, int length, bool on) {
    const int indicator = IndicatorOf(kind);
    if (indicator < 0 || length <= 0) return;
    const long from = PositionOf({line, column});
    const long to = PositionOf({line, column + length});
    if (to <= from) return;
    // Fill and clear both act on the current indicator, so it has to be chosen before either.
    Send(Sci::SCI_SETINDICATORCURRENT, indicator);
    Send(on ? Sci::SCI_INDICATORFILLRANGE : Sci::SCI_INDICATORCLEARRANGE, from, to - from);
}

void TextEditor::MarkText(Mark kind, int line, int column, int length) { SetTextMark(kind, line, column, length, true); }

void TextEditor::ClearMarkedText(Mark kind, int line, int column, int length) {
    SetTextMark(kind, line, column, length, false);
}

void TextEditor::ClearMarks(Mark kind) {
    // The sign test matters: Scintilla takes marker -1 to mean all markers, which would remove the
    // bookmarks too.
    if (const int marker = MarkerOf(kind); marker >= 0) {
        Send(Sci::SCI_MARKERDELETEALL, marker);
    } else if (const int indicator = IndicatorOf(kind); indicator >= 0) {
        Send(Sci::SCI_SETINDICATORCURRENT, indicator);
        Send(Sci::SCI_INDICATORCLEARRANGE, 0, Send(Sci::SCI_GETLENGTH));
    }
}

void TextEditor::ClearMarks(Mark kind, int firstLine, int lineCount) {
    const int lines = static_cast<int>(Send(Sci::SCI_GETLINECOUNT));
    const int first = std::clamp(static_cast<int>(FirstShownLine(std::max(firstLine, 0))), 0, lines);
    // With first as the lower bound, a negative count gives an empty range instead of a backward
    // one.
    const int end = std::clamp(static_cast<int>(FirstShownLine(std::max(firstLine + lineCount, 0))), first, lines);
    if (const int marker = MarkerOf(kind); marker >= 0) {
        for (int line = first; line < end; ++line) Send(Sci::SCI_MARKERDELETE, line, marker);
    } else if (const int indicator = IndicatorOf(kind); indicator >= 0) {
        const long from = Send(Sci::SCI_POSITIONFROMLINE, first);
        // No line starts after the last one, so a range reaching it ends at the text's length.
        const long to = end >= lines ? Send(Sci::SCI_GETLENGTH) : Send(Sci::SCI_POSITIONFROMLINE, end);
        Send(Sci::SCI_SETINDICATORCURRENT, indicator);
        Send(Sci::SCI_INDICATORCLEARRANGE, from, to - from);
    }
}

// Line kinds ignore the column and look at the first piece only; MARKERGET returns one bit per
// marker number.
bool TextEditor::HasMark(Mark kind, int line, int column) const {
    if (const int marker = MarkerOf(kind); marker >= 0)
        return (Send(Sci::SCI_MARKERGET, FirstShownLine(line)) >> marker) & 1;
    if (const int indicator = IndicatorOf(kind); indicator >= 0)
        return Send(Sci::SCI_INDICATORVALUEAT, indicator, PositionOf({line, column})) != 0;
    return false;
}

QString TextEditor::LineText(int i) const {
    // Each piece break adds a widget line: 12 widget lines with 2 breaks are 10 document lines, so
    // 0 to 9 are valid.
    if (i < 0 || i >= Send(Sci::SCI_GETLINECOUNT) - static_cast<long>(soft_.size())) return {};
    const long from = LineStart(i);
    const long to = LineEndPos(i);
    // The range alone, so a line read while typing does not close the widget's gap.
    const std::string_view text = Range(from, to - from);
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString TextEditor::LineText(int i, int fromColumn, int columns) const {
    if (i < 0 || i >= Send(Sci::SCI_GETLINECOUNT) - static_cast<long>(soft_.size()) || columns <= 0) return {};
    const long from = PositionOf({i, std::max(0, fromColumn)});
    // Counts characters, not bytes, skips piece breaks and stops at the line's end: three columns
    // from "écdef" take the four bytes of "écd".
    const long to = AdvanceReal(from, LineEndPos(i), static_cast<std::size_t>(columns));
    const std::string_view text = Range(from, to - from);
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

int TextEditor::FirstVisibleLine() const {
    return RealLineOf(Send(Sci::SCI_DOCLINEFROMVISIBLE, Send(Sci::SCI_GETFIRSTVISIBLELINE)));
}

// LINESONSCREEN counts whole rows; the extra one covers a row cut off at the bottom.
int TextEditor::VisibleLineCount() const { return static_cast<int>(Send(Sci::SCI_LINESONSCREEN)) + 1; }

void TextEditor::ScrollToLine(int line) {
    Send(Sci::SCI_SETFIRSTVISIBLELINE, Send(Sci::SCI_VISIBLEFROMDOCLINE, FirstShownLine(std::max(line, 0))));
}

// This menu is never popped up itself: its actions are read at each opening, so later changes to
// it show.
void TextEditor::SetContextMenu(QMenu* menu) { contextMenu_ = menu; }

void TextEditor::contextMenuEvent(QContextMenuEvent* e) {
    // A menu opened from the keyboard belongs to the caret; one opened by the mouse
    // to the character under it.
    long pos = Send(Sci::SCI_GETCURRENTPOS);
    if (e->reason() == QContextMenuEvent::Mouse) {
        const QPoint p = w_->viewport()->mapFrom(this, e->pos());
        // Returns -1 when no character is close to the point, and the caret's place then stands.
        const long under = Send(Sci::SCI_POSITIONFROMPOINTCLOSE, p.x(), p.y());
        if (under >= 0) pos = under;
    }
    const CaretPlace at = PlaceOf(pos);
    // Modules' items for that character (spelling suggestions, say) come first,
    // then the pane's own menu.
    auto* menu = new QMenu(this);
    // popup returns at once, so the menu has to delete itself on closing; an empty one is never
    // shown and is deleted by hand below.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // Receivers must add their items during this call, since the menu is checked for emptiness and
    // shown right after.
    emit ContextMenuOpening(menu, at.line, at.column);
    if (contextMenu_) {
        if (!menu->isEmpty()) menu->addSeparator();
        // The actions are shared, not handed over, so they outlive this temporary menu.
        menu->addActions(contextMenu_->actions());
    }
    if (menu->isEmpty()) {
        delete menu;
        return;
    }
    menu->popup(e->globalPos());
}

// A new size changes which lines are in view even without a scroll, so it is announced the same
// way.
void TextEditor::resizeEvent(QResizeEvent* e) {
    QFrame::resizeEvent(e);
    emit ViewMoved();
}

} // namespace bq

// Documents that go into the pane and out of it a piece at a time: a new widget
// document for every load (so a cancelled load can put the old one back), no
// per-byte style storage for large plain texts, and the file bytes produced
// piece by piece for writing.
#include "app/EditorWidget.h"

#include "core/formats/DocumentPieces.h"

#include <algorithm>
#include <memory>
#include <string_view>

namespace bq {

namespace {

// Plain texts from this size on are loaded without style storage, which would
// cost a byte per byte of text that plain text never uses.
constexpr std::uint64_t kStylelessFrom = std::uint64_t(4) << 20;

// Room left after the text, so the first edits do not reallocate the buffer.
constexpr std::uint64_t kEditRoom = 65536;

} // namespace

void TextEditor::ApplyDocumentSettings() {
    w_->setUtf8(true);
    w_->setIndentationsUseTabs(false); // tabs to spaces
    w_->setTabWidth(8);
    w_->setTabIndents(true);
    w_->setBackspaceUnindents(true); // smart tab delete
    SetDocumentLineBreak(lineBreak_);
}

bool TextEditor::HasStyleStorage() const {
    return (SendScintilla(Sci::SCI_GETDOCUMENTOPTIONS) & Sci::SC_DOCUMENTOPTION_STYLES_NONE) == 0;
}

bool TextEditor::LoadDocumentPieces(LineBreak style, bool noLines, std::uint64_t expected, const PieceSource& next,
                                    const std::function<bool()>& cancelled) {
    // The old document stays alive, untouched, until the new one is complete.
    void* old = w_->SendScintillaPtrResult(Sci::SCI_GETDOCPOINTER);
    SendScintilla(Sci::SCI_ADDREFDOCUMENT, 0UL, old);
    // The piece breaks belong to the document, and come back with it.
    std::vector<long> oldPieces;
    oldPieces.swap(soft_);
    columnLineStart_ = -1;
    pieceFrom_ = pieceTo_ = -1;
    const long options = (syntax_ == 0 && expected >= kStylelessFrom) ? Sci::SC_DOCUMENTOPTION_STYLES_NONE
                                                                      : Sci::SC_DOCUMENTOPTION_DEFAULT;
    // Sized once for the whole text rather than grown (and copied) step by step.
    // Room too for the breaks that cut its long lines into pieces.
    const std::uint64_t room = expected + expected / static_cast<std::uint64_t>(pieceLimit_) + kEditRoom;
    void* doc = reinterpret_cast<void*>(
        SendScintilla(Sci::SCI_CREATEDOCUMENT, static_cast<unsigned long>(room), options));
    SendScintilla(Sci::SCI_SETDOCPOINTER, 0UL, doc);
    SendScintilla(Sci::SCI_RELEASEDOCUMENT, 0UL, doc); // the pane's reference is the one left
    const LineBreak oldStyle = lineBreak_;
    lineBreak_ = style;
    ApplyDocumentSettings();
    SetSyntax(syntax_); // the highlighter belongs to the document too
    AppendPiecesSilently(next);
    if (cancelled && cancelled()) {
        SendScintilla(Sci::SCI_SETDOCPOINTER, 0UL, old);
        SendScintilla(Sci::SCI_RELEASEDOCUMENT, 0UL, old);
        // Its own settings came back with it; the pane's copy of its break and its pieces too.
        lineBreak_ = oldStyle;
        soft_.swap(oldPieces);
        columnLineStart_ = -1;
        pieceFrom_ = pieceTo_ = -1;
        strippedAt_ = ~0ULL;
        UpdatePieceGutter();
        emit LinesChanged();
        emit TextChanged();
        return false;
    }
    SendScintilla(Sci::SCI_RELEASEDOCUMENT, 0UL, old);
    for (int& h : bookmarkHandle_) h = -1; // the markers went with the old document
    noLines_ = noLines;
    EmptyUndo();
    SendScintilla(Sci::SCI_GOTOPOS, 0L);
    return true;
}

void TextEditor::MoveToStyledDocument() {
    const SelectionState where = SaveSelection();
    // The old document, and so this view of its text, lives until the copy is made.
    const std::string_view text = Contents();
    LoadDocumentPieces(lineBreak_, noLines_, text.size(), OnePiece(text));
    RestoreSelection(where);
}

PieceSource TextEditor::DocumentBytePieces(TextEncoding e, UnfitChars& unfit) const {
    if (noLines_) return OnePiece(ByteOrderMark(e)); // the mark alone (nothing for Windows-1251)
    struct State {
        std::string_view text;
        std::size_t at = 0;
        bool done = false;
        std::string out;
    };
    auto state = std::make_shared<State>();
    state->text = Contents();
    const LineBreak style = lineBreak_;
    return [state, style, e, &unfit]() -> std::optional<std::string_view> {
        State& s = *state;
        if (s.done) return std::nullopt;
        const std::size_t end = EditorPieceEnd(s.text, s.at, kDocumentPiece);
        s.out.clear();
        EncodeDocumentPiece(s.text.substr(s.at, end - s.at), style, e, s.at == 0, end == s.text.size(), unfit, s.out);
        s.at = end;
        s.done = end == s.text.size();
        return std::string_view(s.out);
    };
}

std::string_view TextEditor::Range(long from, long length) const {
    const std::string_view raw = RawRange(from, length);
    auto soft = std::lower_bound(soft_.begin(), soft_.end(), from);
    if (soft == soft_.end() || *soft >= from + length) return raw;
    rangeScratch_.clear();
    long at = from;
    for (; soft != soft_.end() && *soft < from + length; ++soft) {
        rangeScratch_.append(raw.substr(static_cast<std::size_t>(at - from), static_cast<std::size_t>(*soft - at)));
        at = *soft + 1;
    }
    rangeScratch_.append(raw.substr(static_cast<std::size_t>(at - from)));
    return rangeScratch_;
}

void TextEditor::LoadDocument(const EditorText& doc) {
    LoadDocumentPieces(doc.style, doc.noLines, doc.utf8.size(), OnePiece(doc.utf8));
}

std::string TextEditor::DocumentBytes() const { return EditorToDocument(Contents(), lineBreak_, noLines_); }

std::string_view TextEditor::Contents() const {
    const char* p = reinterpret_cast<const char*>(SendScintilla(Sci::SCI_GETCHARACTERPOINTER));
    const std::string_view raw(p, static_cast<std::size_t>(Send(Sci::SCI_GETLENGTH)));
    if (soft_.empty()) return raw;
    // Kept until the text changes: whole-text readers often come one after another.
    if (strippedAt_ != changeCount_ || stripped_.size() != raw.size() - soft_.size()) {
        stripped_.clear();
        stripped_.reserve(raw.size() - soft_.size());
        std::size_t at = 0;
        for (const long s : soft_) {
            stripped_.append(raw.substr(at, static_cast<std::size_t>(s) - at));
            at = static_cast<std::size_t>(s) + 1;
        }
        stripped_.append(raw.substr(at));
        strippedAt_ = changeCount_;
    }
    return stripped_;
}

void TextEditor::SetDocumentLineBreak(LineBreak style) {
    // The piece break character changes with the style: the pieces are taken
    // out, and cut again with the new one. Otherwise the lines stay as they are cut.
    const bool recut = (style == LineBreak::CR) != (lineBreak_ == LineBreak::CR) && DropAllPieces();
    lineBreak_ = style;
    w_->setEolMode(style == LineBreak::LF   ? QsciScintilla::EolUnix
                   : style == LineBreak::CR ? QsciScintilla::EolMac
                                            : QsciScintilla::EolWindows);
    if (recut) CutWholeText();
}

void TextEditor::ClearAll() {
    Silently([&] { SendScintilla(Sci::SCI_CLEARALL); });
    w_->markerDeleteAll();
    for (int& h : bookmarkHandle_) h = -1;
    noLines_ = true;
    EmptyUndo();
}

} // namespace bq

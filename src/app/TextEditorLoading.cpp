// Documents that go into the pane and out of it a piece at a time: a new widget
// document for every load (so a cancelled load can put the old one back), no
// per-byte style storage for large plain texts, and the file bytes produced
// piece by piece for writing.
#include "app/TextEditor.h"

#include "core/formats/DocumentPieces.h"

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
    setUtf8(true);
    setIndentationsUseTabs(false); // tabs to spaces
    setTabWidth(8);
    setTabIndents(true);
    setBackspaceUnindents(true); // smart tab delete
    SetDocumentLineBreak(lineBreak_);
}

bool TextEditor::HasStyleStorage() const {
    return (SendScintilla(SCI_GETDOCUMENTOPTIONS) & SC_DOCUMENTOPTION_STYLES_NONE) == 0;
}

bool TextEditor::LoadDocumentPieces(LineBreak style, bool noLines, std::uint64_t expected, const PieceSource& next,
                                    const std::function<bool()>& cancelled) {
    // The old document stays alive, untouched, until the new one is complete.
    void* old = SendScintillaPtrResult(SCI_GETDOCPOINTER);
    SendScintilla(SCI_ADDREFDOCUMENT, 0UL, old);
    const long options = (syntax_ == 0 && expected >= kStylelessFrom) ? SC_DOCUMENTOPTION_STYLES_NONE
                                                                      : SC_DOCUMENTOPTION_DEFAULT;
    // Sized once for the whole text rather than grown (and copied) step by step.
    void* doc = reinterpret_cast<void*>(
        SendScintilla(SCI_CREATEDOCUMENT, static_cast<unsigned long>(expected + kEditRoom), options));
    SendScintilla(SCI_SETDOCPOINTER, 0UL, doc);
    SendScintilla(SCI_RELEASEDOCUMENT, 0UL, doc); // the pane's reference is the one left
    const LineBreak oldStyle = lineBreak_;
    lineBreak_ = style;
    ApplyDocumentSettings();
    SetSyntax(syntax_); // the highlighter belongs to the document too
    AppendPiecesSilently(next);
    if (cancelled && cancelled()) {
        SendScintilla(SCI_SETDOCPOINTER, 0UL, old);
        SendScintilla(SCI_RELEASEDOCUMENT, 0UL, old);
        // Its own settings came back with it; the pane's copy of its break too.
        lineBreak_ = oldStyle;
        emit linesChanged();
        emit textChanged();
        return false;
    }
    SendScintilla(SCI_RELEASEDOCUMENT, 0UL, old);
    for (int& h : bookmarkHandle_) h = -1; // the markers went with the old document
    noLines_ = noLines;
    EmptyUndo();
    SendScintilla(SCI_GOTOPOS, 0L);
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

} // namespace bq

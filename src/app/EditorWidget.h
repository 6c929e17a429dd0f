#pragma once
// The widget under one editor pane. Private to the editor: only TextEditor's own
// files include this header, so nothing else can reach the widget. It shows the
// text and takes the user's keys, mouse and drops; everything it does beyond
// QScintilla's own it hands to its pane.
#include <Qsci/qsciscintilla.h>

namespace bq {

class TextEditor;

// The widget's messages and notice bits, for the editor's own files.
using Sci = QsciScintillaBase;

class EditorWidget : public QsciScintilla {
    Q_OBJECT
public:
    explicit EditorWidget(TextEditor* pane);

    // The edits QScintilla offers as slots (its own context menu and key
    // commands call them), bracketed like the pane's own edits.
    void undo() override;
    void redo() override;
    void cut() override;
    void paste() override;
    void removeSelectedText() override;
    void insert(const QString& text) override;
    QMimeData* toMimeData(const QByteArray& text, bool rectangular) const override;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    // Files dropped from a file manager are not text to insert: they are refused.
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    TextEditor* pane_;
};

} // namespace bq

// ---- the editor's own helpers, shared by its files
#include "app/TextEditor.h"
#include "core/formats/DocumentPieces.h"

#include <type_traits>

namespace bq {

template <class... A> long TextEditor::SendScintilla(unsigned int msg, A... args) const {
    return w_->SendScintilla(msg, args...);
}

template <class F> void TextEditor::Silently(F&& change) {
    const bool wasSilent = silent_;
    silent_ = true;
    const bool collecting = Send(Sci::SCI_GETUNDOCOLLECTION) != 0;
    const bool recorded = undoStep_ > 0; // an open UndoStep keeps the change for undo
    if (!recorded) Send(Sci::SCI_SETUNDOCOLLECTION, 0);
    // Without change notifications a programmatic write costs time in proportion to
    // what it changes, not to the document's length; listeners hear once, below.
    // The notices before a change still come, for the pieces of long lines.
    const long mask = Send(Sci::SCI_GETMODEVENTMASK);
    Send(Sci::SCI_SETMODEVENTMASK, Sci::SC_MOD_BEFOREINSERT | Sci::SC_MOD_BEFOREDELETE);
    ++changeCount_;
    change();
    Send(Sci::SCI_SETMODEVENTMASK, mask);
    strippedAt_ = ~0ULL;
    RecutPieces();
    if (collecting && !recorded) Send(Sci::SCI_SETUNDOCOLLECTION, 1);
    silent_ = wasSilent;
    emit LinesChanged();
    emit TextChanged();
}

// The command text `bytes` (CR LF text) as editor text a piece at a time, in order;
// no whole converted copy is made. A `take` that returns false stops it there.
template <class F> void TextEditor::ForEachEditorPiece(std::string_view bytes, F&& take) const {
    std::string utf8;
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t end = CommandPieceEnd(bytes, at, kDocumentPiece);
        utf8.clear();
        AppendCommandTextToEditor(bytes.substr(at, end - at), lineBreak_, utf8);
        if constexpr (std::is_same_v<std::invoke_result_t<F&, std::string_view>, bool>) {
            if (!take(std::string_view(utf8))) return;
        } else {
            take(std::string_view(utf8));
        }
        at = end;
    }
}

} // namespace bq

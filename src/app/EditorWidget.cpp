/*
 * Carries edits, keys and mouse events between QScintilla and the pane that owns the widget. The
 * calls that can change the text first open an EditBracket on the pane; it lives until the method
 * returns, so the whole change happens inside it. Undo and redo go to the pane instead of the base
 * class, keys are offered to the pane first, and text leaving the widget is filtered on its way
 * out.
 */
#include "app/EditorWidget.h"

#include "app/TextEditor.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>

namespace bq {

EditorWidget::EditorWidget(TextEditor* pane) : QsciScintilla(pane), pane_(pane) {
    // The pane's own menu: the widget's is never shown.
    setContextMenuPolicy(Qt::NoContextMenu);
}

void EditorWidget::undo() {
    const TextEditor::EditBracket edit(pane_);
    pane_->UndoRealStep(false);
}

void EditorWidget::redo() {
    const TextEditor::EditBracket edit(pane_);
    pane_->UndoRealStep(true);
}

QMimeData* EditorWidget::toMimeData(const QByteArray& text, bool rectangular) const {
    if (!pane_->HasPieces()) return QsciScintilla::toMimeData(text, rectangular);
    // What leaves the widget (copies, drags) never holds a piece break.
    const char brk = pane_->SoftBreak();
    const bool crlf = pane_->DocumentLineBreak() == LineBreak::CRLF;
    QByteArray real;
    real.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // In a CR LF document a break character right before LF belongs to a real line end and
        // stays. With CR as the break character, ab CR cd CR LF leaves as abcd CR LF.
        if (text[i] == brk && !(crlf && i + 1 < text.size() && text[i + 1] == '\n')) continue;
        real += text[i];
    }
    return QsciScintilla::toMimeData(real, rectangular);
}

void EditorWidget::cut() {
    const TextEditor::EditBracket edit(pane_);
    QsciScintilla::cut();
}

void EditorWidget::paste() {
    const TextEditor::EditBracket edit(pane_);
    QsciScintilla::paste();
}

void EditorWidget::removeSelectedText() {
    const TextEditor::EditBracket edit(pane_);
    QsciScintilla::removeSelectedText();
}

void EditorWidget::insert(const QString& text) {
    const TextEditor::EditBracket edit(pane_);
    QsciScintilla::insert(text);
}

void EditorWidget::keyPressEvent(QKeyEvent* e) {
    const TextEditor::EditBracket edit(pane_);
    // The bracket is already open here, so edits made by HandleKey are covered too; true keeps the
    // key from QScintilla.
    if (pane_->HandleKey(e)) return;
    QsciScintilla::keyPressEvent(e);
}

void EditorWidget::inputMethodEvent(QInputMethodEvent* e) {
    const TextEditor::EditBracket edit(pane_);
    QsciScintilla::inputMethodEvent(e);
}

void EditorWidget::mouseDoubleClickEvent(QMouseEvent* e) {
    // The base class goes first, so the pane works on the selection it has made.
    QsciScintilla::mouseDoubleClickEvent(e);
    pane_->WidenDoubleClick(e);
}

void EditorWidget::dragEnterEvent(QDragEnterEvent* e) {
    if (e->mimeData()->hasUrls()) return e->ignore();
    QsciScintilla::dragEnterEvent(e);
}

void EditorWidget::dragMoveEvent(QDragMoveEvent* e) {
    if (e->mimeData()->hasUrls()) return e->ignore();
    QsciScintilla::dragMoveEvent(e);
}

void EditorWidget::dropEvent(QDropEvent* e) {
    if (e->mimeData()->hasUrls()) return e->ignore();
    const TextEditor::EditBracket edit(pane_);
    QsciScintilla::dropEvent(e);
}

void EditorWidget::focusOutEvent(QFocusEvent* e) {
    // Read before the base class handles the focus loss.
    pane_->caretAtFocusLoss_ = pane_->Caret();
    QsciScintilla::focusOutEvent(e);
}

} // namespace bq

// The pane's keys: the bindings that differ from the widget's defaults, the keys
// it handles itself (bookmarks, block indent, selection modes) and bookmarks.
#include "app/EditorWidget.h"

#include <QKeyEvent>
#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>

namespace bq {

void TextEditor::SetUpKeys() {
    // The editor's own keys that differ from QScintilla's defaults.
    QsciCommandSet* cmds = w_->standardCommands();
    auto bind = [&](QsciCommand::Command c, QKeyCombination combo) {
        const int key = combo.toCombined();
        if (QsciCommand* other = cmds->boundTo(key)) {
            if (other->key() == key) other->setKey(0);
            if (other->alternateKey() == key) other->setAlternateKey(0);
        }
        if (QsciCommand* cmd = cmds->find(c)) {
            if (cmd->key() == 0) cmd->setKey(key);
            else cmd->setAlternateKey(key);
        }
    };
    bind(QsciCommand::LineDelete, Qt::CTRL | Qt::Key_Y);
    bind(QsciCommand::DeleteLineRight, Qt::CTRL | Qt::SHIFT | Qt::Key_Y);
    bind(QsciCommand::DeleteWordRight, Qt::CTRL | Qt::Key_T);
    bind(QsciCommand::Newline, Qt::CTRL | Qt::Key_M);
    bind(QsciCommand::Redo, Qt::SHIFT | Qt::ALT | Qt::Key_Backspace);
    bind(QsciCommand::Redo, Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
    bind(QsciCommand::Undo, Qt::ALT | Qt::Key_Backspace);
    bind(QsciCommand::EditToggleOvertype, Qt::Key_Insert);
    // Undo and redo always go through the pane (UndoRealStep), never straight to
    // the widget: their keys come off its map and HandleKey takes them.
    for (const QsciCommand::Command c : {QsciCommand::Undo, QsciCommand::Redo})
        if (QsciCommand* cmd = cmds->find(c)) {
            for (const int key : {cmd->key(), cmd->alternateKey()})
                if (key != 0) undoKeys_.emplace_back(key, c == QsciCommand::Redo);
            cmd->setKey(0);
            cmd->setAlternateKey(0);
        }
}

void TextEditor::ReleaseKey(int qtKey) {
    for (QsciCommand* c : w_->standardCommands()->commands()) {
        if (c->key() == qtKey) c->setKey(0);
        if (c->alternateKey() == qtKey) c->setAlternateKey(0);
    }
    std::erase_if(undoKeys_, [&](const auto& k) { return k.first == qtKey; });
}

bool TextEditor::HandleKey(QKeyEvent* e) {
    const int combined = e->keyCombination().toCombined() & ~Qt::KeypadModifier;
    for (const auto& [key, redo] : undoKeys_)
        if (key == combined) {
            redo ? Redo() : Undo();
            return true;
        }
    PieceKey(e);
    const auto mods = e->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    const int key = e->key();
    // Digits arrive as their shifted symbols with Shift held on most layouts; use the scan position.
    int digit = -1;
    if (key >= Qt::Key_0 && key <= Qt::Key_9) digit = key - Qt::Key_0;
    else if (mods & Qt::ShiftModifier) {
        // The shifted symbols of the digit row on the US and the Russian layouts.
        static const char16_t us[] = u")!@#$%^&*(";
        static const char16_t ru[] = u")!\"\u2116;%:?*(";
        for (int d = 0; d < 10; ++d)
            if (key == us[d] || key == ru[d]) digit = d;
        // Any other layout: the key's place in the digit row (X keycodes 10..19 are 1..9, 0).
        const quint32 code = e->nativeScanCode();
        if (digit < 0 && code >= 10 && code <= 19) digit = static_cast<int>((code - 9) % 10);
    }
    if (digit >= 0 && mods == Qt::ControlModifier) {
        GotoBookmark(digit);
        return true;
    }
    if (digit >= 0 && mods == (Qt::ControlModifier | Qt::ShiftModifier)) {
        SetBookmark(digit);
        return true;
    }
    if (mods == (Qt::ControlModifier | Qt::ShiftModifier)) {
        switch (key) {
        case Qt::Key_I: BlockIndent(true); return true;
        case Qt::Key_U: BlockIndent(false); return true;
        case Qt::Key_N: SendScintilla(Sci::SCI_SETSELECTIONMODE, Sci::SC_SEL_STREAM); emit StatusChanged(); return true;
        case Qt::Key_C: SendScintilla(Sci::SCI_SETSELECTIONMODE, Sci::SC_SEL_RECTANGLE); emit StatusChanged(); return true;
        case Qt::Key_L: SendScintilla(Sci::SCI_SETSELECTIONMODE, Sci::SC_SEL_LINES); emit StatusChanged(); return true;
        case Qt::Key_B: w_->moveToMatchingBrace(); return true;
        default: break;
        }
    }
    return PlainWordKey(e);
}

void TextEditor::BlockIndent(bool indent) {
    // Real lines: a long line is indented at its start, not at each piece.
    const CaretPlace from = PlaceOf(Send(Sci::SCI_GETSELECTIONSTART));
    const CaretPlace to = PlaceOf(Send(Sci::SCI_GETSELECTIONEND));
    int lineTo = to.line;
    if (to.column == 0 && lineTo > from.line) --lineTo;
    w_->beginUndoAction();
    for (int l = from.line; l <= lineTo; ++l) {
        const int shown = static_cast<int>(FirstShownLine(l));
        indent ? w_->indent(shown) : w_->unindent(shown);
    }
    w_->endUndoAction();
}

void TextEditor::SetBookmark(int n) {
    if (n < 0 || n > 9) return;
    // On the first piece of a long line, where going to it puts the caret.
    const int line = static_cast<int>(FirstShownLine(Caret().line));
    if (bookmarkHandle_[n] >= 0) {
        int old = w_->markerLine(bookmarkHandle_[n]);
        w_->markerDeleteHandle(bookmarkHandle_[n]);
        bookmarkHandle_[n] = -1;
        if (old == line) return; // setting it again on the same line removes it
    }
    bookmarkHandle_[n] = w_->markerAdd(line, bookmarkMarker_[n]);
}

void TextEditor::GotoBookmark(int n) {
    if (n < 0 || n > 9 || bookmarkHandle_[n] < 0) return;
    int line = w_->markerLine(bookmarkHandle_[n]);
    if (line < 0) return;
    w_->setCursorPosition(line, 0);
    w_->ensureLineVisible(line);
}

} // namespace bq

// Words addressed by line and column, as the marks are: the spelling window
// selects the word it shows and replaces it.
#include "app/TextEditor.h"


namespace bq {

void TextEditor::SelectInLine(int line, int column, int length) {
    const long start = PositionOf({line, column});
    const long end = PositionOf({line, column + length});
    Send(SCI_SETSEL, start, end);
    Send(SCI_SCROLLCARET);
}

void TextEditor::ReplaceInLine(int line, int column, int length, const QString& text) {
    const EditBracket edit(this);
    const long start = PositionOf({line, column});
    const long end = PositionOf({line, column + length});
    const QByteArray utf8 = text.toUtf8();
    beginUndoAction();
    Send(SCI_SETTARGETRANGE, start, end);
    SendScintilla(SCI_REPLACETARGET, static_cast<unsigned long>(utf8.size()), utf8.constData());
    endUndoAction();
    Send(SCI_GOTOPOS, start + static_cast<long>(utf8.size()));
}

} // namespace bq

// A macro script's run as one undo step: the group around its edits, and a line
// replaced as a recorded edit so that the group can take it back.
#include "app/TextEditor.h"

namespace bq {

void TextEditor::BeginUndoGroup() { Send(SCI_BEGINUNDOACTION); }

void TextEditor::EndUndoGroup() { Send(SCI_ENDUNDOACTION); }

void TextEditor::ReplaceLineRecorded(int i, const std::string& text) {
    if (i < 0 || i >= LineCount()) return;
    const EditBracket edit(this);
    const std::string utf8 = ToEditor(text);
    beginUndoAction();
    Send(SCI_SETTARGETRANGE, LineStart(i), LineEndPos(i));
    SendScintilla(SCI_REPLACETARGET, static_cast<unsigned long>(utf8.size()), utf8.c_str());
    endUndoAction();
    SetModified(true);
}

} // namespace bq

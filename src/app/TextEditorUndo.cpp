// A line replaced as a recorded edit, so that an undo group (a macro script's
// run) can take it back.
#include "app/EditorWidget.h"

namespace bq {

void TextEditor::ReplaceLineRecorded(int i, const std::string& text) {
    if (i < 0 || i >= LineCount()) return;
    const EditBracket edit(this);
    const std::string utf8 = ToEditor(text);
    BeginUndoGroup();
    Send(Sci::SCI_SETTARGETRANGE, LineStart(i), LineEndPos(i));
    SendScintilla(Sci::SCI_REPLACETARGET, static_cast<unsigned long>(utf8.size()), utf8.c_str());
    EndUndoGroup();
    SetModified(true);
}

} // namespace bq

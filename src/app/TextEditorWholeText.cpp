// Whole-text edits that stay in the undo history, for commands that replace the
// document's text at one stroke and must let the user take it back.
#include "app/EditorWidget.h"

namespace bq {

void TextEditor::ReplaceWholeText(const std::string& text) {
    const EditBracket edit(this);
    if (text == WholeText()) return;
    std::string t = text.substr(0, text.find('\0'));
    const bool none = t.empty();
    // A final line break adds no empty line.
    if (t.size() >= 2 && t.compare(t.size() - 2, 2, "\r\n") == 0)
        t.resize(t.size() - 2);
    else if (!t.empty() && (t.back() == '\n' || t.back() == '\r'))
        t.pop_back();
    const std::string utf8 = ToEditor(t);
    BeginUndoStep();
    Send(Sci::SCI_SETTARGETRANGE, 0, Send(Sci::SCI_GETLENGTH));
    SendScintilla(Sci::SCI_REPLACETARGET, static_cast<unsigned long>(utf8.size()), utf8.c_str());
    EndUndoStep();
    // The recorded change set the flag and took the "no lines" state away; an
    // empty result is "no lines" again, and undo brings the lines back.
    noLines_ = none;
    SetModified(true);
    Send(Sci::SCI_GOTOPOS, 0);
}

} // namespace bq

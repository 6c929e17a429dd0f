// A line replaced as a recorded edit, so that an undo group (a macro script's
// run) can take it back; and the texts whole-text writes replaced, held by the
// pane for undo.
#include "app/EditorWidget.h"
#include "app/TextEditorMirror.h"

#include <algorithm>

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

// ---------------------------------------------------------------- held texts

// Only a write that is an undo step of its own: inside a group the widget undoes
// the group's other edits in the same call, on a text the pane has not swapped yet.
bool TextEditor::CanHoldReplacedText() const {
    return undoGroups_ == 0 && Send(Sci::SCI_GETUNDOCOLLECTION) != 0;
}

void TextEditor::HoldReplacedText(HeldText held) {
    DropUndoneHeldTexts(); // the widget forgets its redo steps as the marker goes in
    const int token = nextHeldToken_++;
    held_.emplace(token, std::move(held));
    Send(Sci::SCI_ADDUNDOACTION, token, 0);
}

void TextEditor::DropUndoneHeldTexts() {
    std::erase_if(held_, [](const auto& h) { return h.second.undone; });
}

void TextEditor::SwapHeldTexts() {
    std::vector<int> due;
    due.swap(swapsDue_);
    for (const int token : due) {
        const auto it = held_.find(token);
        if (it == held_.end()) continue;
        HeldText& h = it->second;
        const std::string_view now = Contents();
        const std::size_t from = std::min(static_cast<std::size_t>(h.from), now.size());
        std::string replaced(now.substr(from));
        const bool noLines = noLines_;
        RewriteFrom(static_cast<long>(from), from + h.text.size(),
                    [&](const std::function<void(std::string_view)>& append) { append(h.text); });
        h.text = std::move(replaced);
        noLines_ = h.noLines;
        h.noLines = noLines;
        h.undone = !h.undone;
        ++realChanges_;
        SetModified(true);
        Send(Sci::SCI_GOTOPOS, WidgetPos(static_cast<long>(from)));
        MirrorWholeText(static_cast<long>(from));
    }
}

void TextEditor::MirrorWholeText(long from) {
    if (!mirror_) return;
    // The other view of a split takes the whole text: a silent change is not one
    // edit it could repeat, and counting it twice says so.
    ++changeCount_;
    mirror_->Edited(this, from, true, 0, true);
}

} // namespace bq

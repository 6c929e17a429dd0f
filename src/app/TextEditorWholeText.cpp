// Whole-text edits that stay in the undo history, for commands that replace the
// document's text at one stroke and must let the user take it back.
#include "app/EditorWidget.h"

#include "core/formats/DocumentText.h"

#include <algorithm>
#include <optional>

namespace bq {

TextEditor::UndoStep::UndoStep(TextEditor* e) : e_(e) {
    if (e_->undoStep_++ == 0) e_->BeginUndoGroup();
}

TextEditor::UndoStep::~UndoStep() {
    if (--e_->undoStep_ == 0) e_->EndUndoGroup();
}

void TextEditor::SetWholeText(const std::string& text) {
    std::string_view t(text);
    t = t.substr(0, t.find('\0'));
    const bool none = t.empty();
    // A final line break adds no empty line.
    if (t.size() >= 2 && t.substr(t.size() - 2) == "\r\n") t.remove_suffix(2);
    else if (!t.empty() && (t.back() == '\n' || t.back() == '\r')) t.remove_suffix(1);

    // Only what differs is rewritten: the part the old and new texts begin with
    // stays in place, so neither the widget nor the undo history holds it twice.
    const std::string_view old = Contents();
    const std::size_t size = CommandTextEditorSize(t, lineBreak_);
    std::size_t same = 0;
    ForEachEditorPiece(t, [&](std::string_view utf8) {
        const std::string_view before = old.substr(same, utf8.size());
        std::size_t k = 0;
        while (k < before.size() && before[k] == utf8[k]) ++k;
        same += k;
        return k == utf8.size();
    });
    if (same == size && same == old.size()) {
        noLines_ = none;
        Send(Sci::SCI_GOTOPOS, 0);
        return; // the same text: nothing to record
    }
    // A short common start is not worth keeping: the widget would delete the rest
    // a character at a time (minding every line end), while deleting everything
    // is one step for it.
    if (same < old.size() / 2) same = 0;
    // Never inside a UTF-8 sequence: back to the start of the character.
    while (same > 0 && same < old.size() && (static_cast<unsigned char>(old[same]) & 0xC0) == 0x80) --same;
    if (same > 0 && same < old.size() && old[same - 1] == '\r' && old[same] == '\n') --same;

    // The old text is kept for undo, as one step: by the pane itself when this
    // write is a step of its own, else by the widget within the open step.
    const bool hold = CanHoldReplacedText();
    HeldText held;
    if (hold) held = {static_cast<long>(same), std::string(old.substr(same)), noLines_};
    std::optional<UndoStep> step;
    if (!hold) step.emplace(this);
    std::size_t skip = same;
    RewriteFrom(static_cast<long>(same), size, [&](const std::function<void(std::string_view)>& append) {
        ForEachEditorPiece(t, [&](std::string_view utf8) {
            const std::size_t drop = std::min(skip, utf8.size());
            skip -= drop;
            utf8.remove_prefix(drop);
            if (!utf8.empty()) append(utf8);
        });
    });
    noLines_ = none;
    if (hold) HoldReplacedText(std::move(held));
    SendScintilla(Sci::SCI_GOTOPOS, 0L);
}

void TextEditor::RewriteFrom(long from, std::size_t size,
                             const std::function<void(const std::function<void(std::string_view)>&)>& produce) {
    RunSilently([&] {
        // `from` counts the document's text; the widget's range may hold piece breaks.
        const long at = WidgetPos(from);
        const long held = Send(Sci::SCI_GETLENGTH);
        Send(Sci::SCI_DELETERANGE, at, held - at);
        // The buffer keeps the room the old text had, unless all of it went (the
        // widget then lets its storage go). It is sized once for the new text
        // rather than grown (and copied) step by step.
        const std::size_t needed = size + soft_.size() + 65536;
        if (at == 0 || needed > static_cast<std::size_t>(held) + 65536)
            SendScintilla(Sci::SCI_ALLOCATE, static_cast<unsigned long>(needed));
        AppendCut(produce);
    });
}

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
    BeginUndoGroup();
    Send(Sci::SCI_SETTARGETRANGE, 0, Send(Sci::SCI_GETLENGTH));
    SendScintilla(Sci::SCI_REPLACETARGET, static_cast<unsigned long>(utf8.size()), utf8.c_str());
    EndUndoGroup();
    // The recorded change set the flag and took the "no lines" state away; an
    // empty result is "no lines" again, and undo brings the lines back.
    noLines_ = none;
    SetModified(true);
    Send(Sci::SCI_GOTOPOS, 0);
}

} // namespace bq

#include "app/TextEditorMirror.h"

#include "app/CommandHost.h"
#include "app/EditorWidget.h"
#include "core/formats/TextLines.h"

#include <QTimer>

namespace bq {

void TextEditor::KeepInStep(TextEditor* main, TextEditor* second, std::function<bool()> active) {
    for (TextEditor* pane : {main, second})
        if (pane->mirror_) {
            PaneMirror* old = pane->mirror_;
            old->Other(pane)->mirror_ = nullptr;
            pane->mirror_ = nullptr;
            delete old;
        }
    auto* mirror = new PaneMirror(main, second, std::move(active));
    main->mirror_ = second->mirror_ = mirror;
}

void TextEditor::CatchUp() {
    if (mirror_) mirror_->CompleteMirror();
}

// Keeps a second view in step one edit at a time, so typing there costs the
// same however long the document is.
void TextEditor::RepeatEdit(long pos, bool insert, const char* text, long length, bool noLines) {
    Silently([&] {
        // Whoever keeps a copy of this pane's text (the recovery copy) follows the
        // edit as it follows typing, rather than taking the whole text again.
        emit StoredTextChanging(pos, insert, insert ? text : nullptr, length);
        // Positions count the document's text; this pane cuts its long lines itself.
        const long at = WidgetPos(pos);
        if (insert) {
            Send(Sci::SCI_SETTARGETRANGE, at, at);
            SendScintilla(Sci::SCI_REPLACETARGET, static_cast<unsigned long>(length), text);
        } else {
            Send(Sci::SCI_DELETERANGE, at, WidgetPos(pos + length) - at);
        }
    });
    noLines_ = noLines;
    EmptyUndo();
}

void TextEditor::TakeTextFrom(const TextEditor& other) {
    EditorText t;
    t.noLines = other.NoLines();
    t.style = lineBreak_;
    const std::string_view text = other.Contents();
    if (other.DocumentLineBreak() == lineBreak_) {
        t.utf8.assign(text);
    } else {
        const std::string_view brk = LineBreakChars(lineBreak_);
        for (std::size_t i = 0;;) {
            const std::size_t j = FindLineEnd(text, i);
            t.utf8.append(text.substr(i, j - i));
            if (j == text.size()) break;
            t.utf8 += brk;
            i = SkipLineBreak(text, j);
        }
    }
    LoadDocument(t);
}

// ---------------------------------------------------------------- the two panes' go-between

PaneMirror::PaneMirror(TextEditor* main, TextEditor* second, std::function<bool()> active)
    : main_(main), second_(second), active_(std::move(active)) {}

void PaneMirror::Guard() {
    bq::Guard([this] { CompleteMirror(); });
}

void PaneMirror::Edited(TextEditor* from, long pos, bool insert, long length, bool made) {
    if (active_()) bq::Guard([&] { Mirror(from, pos, insert, length, made); });
}

void PaneMirror::Mirror(TextEditor* from, long pos, bool insert, long length, bool made) {
    TextEditor* to = Other(from);
    if (pending_ && pending_->to == from) {
        // An edit of the other pane that was never completed, and this pane is
        // already changing: every edit starts by completing the one before
        // (EditStarting), so only a write that bypassed the pane's operations
        // gets here. The panes are out of step; the next edit copies the text.
        qWarning("split view: an edit began before the other view's edit was taken over");
        pending_.reset();
        mainInStep_ = secondInStep_ = ~0ULL;
        return;
    }
    CompleteMirror(); // the edit before this one is made by now
    const unsigned long long fromBefore = (from == main_ ? mainInStep_ : secondInStep_);
    const unsigned long long toBefore = (to == main_ ? mainInStep_ : secondInStep_);
    // In step when this edit is the only change to either pane since they were
    // last equal; then the edit alone carries over, whatever the document's length.
    // Otherwise the other pane first takes the text as it stands before the edit
    // (edits are announced before they are made), then the edit.
    const bool inStep = from->ChangeCount() == fromBefore + 1 && to->ChangeCount() == toBefore &&
                        from->DocumentLineBreak() == to->DocumentLineBreak();
    if (!inStep) {
        to->TakeTextFrom(*from); // as the widget holds it: a character with no Windows-1251 byte too
        if (made) {
            // The text taken holds the edit already.
            mainInStep_ = main_->ChangeCount();
            secondInStep_ = second_->ChangeCount();
            if (to == main_) main_->SetModified(true);
            to->PutCaret(to->CaretAtFocusLoss());
            return;
        }
    }
    pending_ = PendingEdit{from, to, pos, length, insert, from->ChangeCount()};
    if (!insert) {
        CompleteMirror(); // a deletion needs no text: the other pane takes it now
        return;
    }
    // An insertion's text is there once the edit is made: when the pane's edit
    // ends, at the next edit, or once the event that made it has been handled.
    QTimer::singleShot(0, this, [this] { Guard(); });
}

void PaneMirror::CompleteMirror() {
    if (!pending_) return;
    const PendingEdit e = *pending_;
    pending_.reset();
    if (!active_()) return;
    if (e.from->ChangeCount() != e.fromCount) {
        // Something else changed the source since (a whole-text write in the
        // same command): the other pane takes its whole text.
        e.to->TakeTextFrom(*e.from);
    } else {
        const char* text = e.insert ? e.from->StoredBytes(static_cast<std::size_t>(e.pos), static_cast<std::size_t>(e.length)).data() : nullptr;
        e.to->RepeatEdit(e.pos, e.insert, text, e.length, e.from->NoLines());
    }
    mainInStep_ = main_->ChangeCount();
    secondInStep_ = second_->ChangeCount();
    // Whole-text writes leave the modified flag alone, but this one is the
    // user's edit of the document made in the other view.
    if (e.to == main_) main_->SetModified(true);
    e.to->PutCaret(e.to->CaretAtFocusLoss());
}

} // namespace bq

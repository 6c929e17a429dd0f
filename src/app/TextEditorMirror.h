#pragma once
// The split view's second view of the document, kept in step with the first
// edit by edit: each recorded edit of one pane (announced by the widget before
// it is made) is repeated on the other once it is done, so typing there costs
// the same whatever the document's length. Private to the editor's files.
#include "app/TextEditor.h"

#include <QObject>
#include <functional>
#include <optional>

namespace bq {

class PaneMirror : public QObject {
public:
    // `main` is the document's own pane: an edit taken over from the other one
    // marks it modified.
    PaneMirror(TextEditor* main, TextEditor* second, std::function<bool()> active);

    TextEditor* Other(const TextEditor* pane) const { return pane == main_ ? second_ : main_; }
    // Around every user edit of either pane: an edit still pending is taken over
    // before another starts, and when the edit that made it is done.
    void EditStarting() { Guard(); }
    void EditDone() { Guard(); }
    // A recorded edit of `from`, announced before it is made (or just after, when
    // `made`): `insert` or delete `length` bytes at `pos`.
    void Edited(TextEditor* from, long pos, bool insert, long length, bool made = false);
    // Repeats the edit still pending on the other pane, reading the text it put in.
    void CompleteMirror();

private:
    void Guard();
    void Mirror(TextEditor* from, long pos, bool insert, long length, bool made);

    struct PendingEdit {
        TextEditor* from;
        TextEditor* to;
        long pos, length;
        bool insert;
        unsigned long long fromCount; // the source's change count with the edit
    };
    TextEditor* main_;
    TextEditor* second_;
    std::function<bool()> active_;
    std::optional<PendingEdit> pending_;
    // The change counts of both panes when they were last known equal.
    unsigned long long mainInStep_ = ~0ULL, secondInStep_ = ~0ULL;
};

} // namespace bq

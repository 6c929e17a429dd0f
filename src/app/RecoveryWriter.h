#pragma once
// Keeps one recovery copy current (the format is in core/formats/RecoveryFormat.h):
// every edit of the pane is appended to the journal as it is made, so a keystroke
// costs a few bytes of writing whatever the document weighs. The base is copied
// from the pane a piece at a time between events, synced to disk off the
// interface thread, and only then takes the place of the old base; until that
// moment the old base and its journal stay whole. A new base is made when the
// copy starts, when the journal has grown past the base, and after a change the
// journal could not follow (a whole-text write that bypasses the edit notices).
//
// Files, beside `prefix`: prefix.copy (the base), prefix.<generation>.journal,
// prefix.copy.part while a base is being written.
#include <QObject>
#include <QString>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class QTimer;

namespace bq {

class TextEditor;

class RecoveryWriter : public QObject {
    Q_OBJECT
public:
    RecoveryWriter(TextEditor* editor, const QString& prefix, QObject* parent);
    ~RecoveryWriter() override; // leaves the files as they are, as a killed process would

    // The document is modified: the copy is kept from now on.
    void Start();
    bool Active() const { return active_; }
    // Written buffered edits, synced the journal in the background, and begun a
    // new base when the journal has grown large (a pause in typing).
    void Sync();
    // Makes the files whole and synced now, waiting for whatever is under way.
    void Complete();
    // The copy is no longer needed: everything goes.
    void Remove();

private:
    struct Rebase;
    void OnEdit(qint64 pos, bool insert, const char* text, qint64 length);
    void OnChanged();
    // Records the insertion announced last, its bytes read from the pane, when the
    // pane's change count is still `count` (nothing else changed the text since).
    void CompleteInsertion(unsigned long long count);
    void BeginRebase();
    void AbortRebase();
    bool Slice(); // false when the base is fully written (or failed)
    void Commit();
    void Flush();
    void Append(const std::string& record, std::string_view data = {});
    void Broken();
    QString JournalPath(std::uint64_t generation) const;

    TextEditor* editor_;
    QString prefix_;
    bool active_ = false;
    std::uint64_t generation_ = 0;     // of the committed base; 0 while there is none
    std::uint64_t lastGeneration_ = 0; // the highest used
    int journalFd_ = -1;
    bool broken_ = false; // the committed journal missed a change
    std::string buffer_;  // records not yet written to the journal
    std::uint64_t journalBytes_ = 0, baseBytes_ = 0;
    unsigned long long seen_ = 0; // the pane's change count the journal has followed
    bool noLines_ = false;        // as last recorded
    std::unique_ptr<Rebase> rebase_;
    struct Insertion {
        std::uint64_t pos = 0, length = 0;
        unsigned long long count = 0; // the pane's change count after it
        std::uint64_t journal = 0;    // the generation of the journal it goes to (0: none)
        std::uint64_t rebase = 0;     // the base under way whose journal takes it (0: none)
    };
    std::optional<Insertion> insertion_;
    QTimer* slicer_ = nullptr;
    QTimer* flusher_ = nullptr;
    QTimer* poller_ = nullptr;
    QTimer* checker_ = nullptr;
};

} // namespace bq

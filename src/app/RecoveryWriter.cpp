#include "app/RecoveryWriter.h"

#include "app/TextEditor.h"
#include "core/formats/RecoveryFormat.h"
#include "platform/FileNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThreadPool>
#include <QTimer>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace bq {

namespace {

// A base is copied this much at a time between events: a few milliseconds.
constexpr std::size_t kSlice = std::size_t(4) << 20;
// Insertions larger than this are written straight from the pane's buffer.
constexpr std::size_t kDirectWrite = std::size_t(1) << 20;
// The journal is folded into a new base once it outweighs the base (and this).
constexpr std::uint64_t kSmallestRebase = std::uint64_t(8) << 20;

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

int CreateFile(const QString& path) {
    return ::open(LocalFileName(path).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
}

// Syncs a duplicate of `fd` on a pool thread; `done` turns true when it has.
void SyncInBackground(int fd, std::shared_ptr<std::atomic<bool>> done) {
    const int copy = ::dup(fd);
    if (copy < 0) {
        ::fdatasync(fd);
        if (done) *done = true;
        return;
    }
    QThreadPool::globalInstance()->start([copy, done] {
        ::fdatasync(copy);
        ::close(copy);
        if (done) *done = true;
    });
}

} // namespace

// A base being written: the pane's bytes [0, copied) are in the file. An edit
// before that point is recorded for the new journal; one after it will be
// copied with the rest.
struct RecoveryWriter::Rebase {
    std::uint64_t generation = 0;
    int fd = -1;
    std::size_t copied = 0;
    std::uint32_t crc = 0;
    std::string journal; // the new journal's records so far
    bool written = false;
    std::shared_ptr<std::atomic<bool>> synced = std::make_shared<std::atomic<bool>>(false);
};

RecoveryWriter::RecoveryWriter(TextEditor* editor, const QString& prefix, QObject* parent)
    : QObject(parent), editor_(editor), prefix_(prefix) {
    slicer_ = new QTimer(this);
    slicer_->setSingleShot(true);
    slicer_->setInterval(0);
    connect(slicer_, &QTimer::timeout, this, [this] {
        if (Slice()) slicer_->start();
    });
    flusher_ = new QTimer(this);
    flusher_->setSingleShot(true);
    flusher_->setInterval(0);
    connect(flusher_, &QTimer::timeout, this, &RecoveryWriter::Flush);
    poller_ = new QTimer(this);
    poller_->setInterval(20);
    connect(poller_, &QTimer::timeout, this, [this] {
        if (rebase_ && rebase_->written && *rebase_->synced) Commit();
    });
    // Each change as the widget announces it, before it is made (the pane counts
    // it first); the pane's silent writes announce nothing and are found by their
    // count once the event that made them is over.
    connect(editor, &TextEditor::StoredTextChanging, this, &RecoveryWriter::OnEdit);
    checker_ = new QTimer(this);
    checker_->setSingleShot(true);
    checker_->setInterval(0);
    connect(checker_, &QTimer::timeout, this, &RecoveryWriter::OnChanged);
    connect(editor, &TextEditor::TextChanged, checker_, qOverload<>(&QTimer::start));
}

RecoveryWriter::~RecoveryWriter() {
    // The pane may be gone already (it goes with the same window): only what is
    // buffered is written.
    if (journalFd_ >= 0 && !broken_) WriteAll(journalFd_, buffer_);
    if (journalFd_ >= 0) ::close(journalFd_);
    if (rebase_ && rebase_->fd >= 0) ::close(rebase_->fd);
}

QString RecoveryWriter::JournalPath(std::uint64_t generation) const {
    return prefix_ + QStringLiteral(".%1.journal").arg(generation);
}

void RecoveryWriter::Start() {
    if (active_) return;
    active_ = true;
    seen_ = editor_->ChangeCount();
    noLines_ = editor_->NoLines();
    BeginRebase();
}

void RecoveryWriter::OnEdit(qint64 pos, bool insert, const char*, qint64 length) {
    if (!active_) return;
    const unsigned long long count = editor_->ChangeCount();
    // An insertion before this change is complete in the text as it now stands.
    CompleteInsertion(count - 1);
    // The pane has counted this change already. Counted when the copy started:
    // the base will hold it. Any other change since the last one was a silent
    // write the journal did not see.
    if (count == seen_) return;
    if (count != seen_ + 1) {
        Broken(); // a new base from the text as it stands, this edit to come
        return;
    }
    seen_ = count;
    const auto p = static_cast<std::uint64_t>(pos), n = static_cast<std::uint64_t>(length);
    if (insert) {
        // The widget tells what it inserts only once it has: the bytes are read
        // then (CompleteInsertion), recorded where this decides.
        Insertion ins{p, n, count, generation_ && !broken_ ? generation_ : 0};
        if (rebase_ && (rebase_->written || p < rebase_->copied)) {
            ins.rebase = rebase_->generation;
            if (!rebase_->written) rebase_->copied += static_cast<std::size_t>(n);
        }
        insertion_ = ins;
    } else {
        if (generation_ && !broken_) Append(recovery::DeleteRecord(p, n));
        if (rebase_ && !rebase_->written && p < rebase_->copied) {
            Rebase& r = *rebase_;
            const std::uint64_t inCopy = std::min<std::uint64_t>(n, r.copied - p);
            r.journal += recovery::DeleteRecord(p, inCopy);
            r.copied -= static_cast<std::size_t>(inCopy);
        } else if (rebase_ && rebase_->written) {
            rebase_->journal += recovery::DeleteRecord(p, n); // the new journal takes every edit
        }
    }
    flusher_->start();
}

void RecoveryWriter::CompleteInsertion(unsigned long long count) {
    if (!insertion_) return;
    const Insertion ins = *insertion_;
    insertion_.reset();
    if (ins.count != count) {
        Broken(); // changed again silently before its bytes were read
        return;
    }
    const std::string_view data = editor_->StoredBytes(static_cast<std::size_t>(ins.pos), static_cast<std::size_t>(ins.length));
    if (data.size() != ins.length) {
        Broken();
        return;
    }
    if (ins.journal && ins.journal == generation_ && !broken_) Append(recovery::InsertRecordHeader(ins.pos, data), data);
    if (ins.rebase && rebase_ && rebase_->generation == ins.rebase) {
        rebase_->journal += recovery::InsertRecordHeader(ins.pos, data);
        rebase_->journal += data;
    }
}

void RecoveryWriter::OnChanged() {
    if (!active_) return;
    CompleteInsertion(editor_->ChangeCount());
    if (editor_->ChangeCount() != seen_) Broken();
}

void RecoveryWriter::Broken() {
    // What the journal holds stands for the text before the change it missed.
    insertion_.reset();
    Flush();
    broken_ = true;
    seen_ = editor_->ChangeCount();
    AbortRebase();
    BeginRebase();
}

void RecoveryWriter::Append(const std::string& record, std::string_view data) {
    buffer_ += record;
    if (data.size() >= kDirectWrite) {
        Flush();
        if (journalFd_ >= 0 && !broken_ && !WriteAll(journalFd_, data)) broken_ = true;
        journalBytes_ += data.size();
    } else {
        buffer_ += data;
    }
}

void RecoveryWriter::Flush() {
    if (active_) CompleteInsertion(editor_->ChangeCount());
    if (active_ && editor_->NoLines() != noLines_) {
        noLines_ = editor_->NoLines();
        if (generation_ && !broken_) buffer_ += recovery::NoLinesRecord(noLines_);
        if (rebase_) rebase_->journal += recovery::NoLinesRecord(noLines_);
    }
    if (buffer_.empty()) return;
    if (journalFd_ >= 0 && !broken_ && !WriteAll(journalFd_, buffer_)) {
        broken_ = true; // a full disk, say: a new base is tried at the next pause
    }
    journalBytes_ += buffer_.size();
    buffer_.clear();
}

void RecoveryWriter::BeginRebase() {
    if (!active_ || rebase_) return;
    QDir().mkpath(QFileInfo(prefix_).absolutePath());
    auto r = std::make_unique<Rebase>();
    r->generation = ++lastGeneration_;
    r->fd = CreateFile(prefix_ + QStringLiteral(".copy.part"));
    if (r->fd < 0) return; // tried again at the next pause
    rebase_ = std::move(r);
    slicer_->start();
}

void RecoveryWriter::AbortRebase() {
    if (!rebase_) return;
    if (rebase_->fd >= 0) ::close(rebase_->fd);
    rebase_.reset();
    slicer_->stop();
    poller_->stop();
    QFile::remove(prefix_ + QStringLiteral(".copy.part"));
}

bool RecoveryWriter::Slice() {
    if (!rebase_ || rebase_->written) return false;
    Rebase& r = *rebase_;
    const std::size_t length = editor_->StoredLength();
    const std::string_view piece = editor_->StoredBytes(r.copied, kSlice);
    if (!WriteAll(r.fd, piece)) {
        AbortRebase();
        return false;
    }
    r.crc = recovery::Crc(r.crc, piece);
    r.copied += piece.size();
    if (r.copied < length) return true;
    const std::string trailer =
        recovery::BaseTrailer(r.generation, editor_->DocumentLineBreak(), editor_->NoLines(), r.copied, r.crc);
    if (!WriteAll(r.fd, trailer)) {
        AbortRebase();
        return false;
    }
    r.written = true;
    noLines_ = editor_->NoLines();
    SyncInBackground(r.fd, r.synced);
    // The first base replaces nothing: it takes its place at once, so that a kill
    // from now on finds it. A later one waits until it is on disk, so that a
    // power cut cannot leave a new base unwritten where the old one was.
    if (!generation_) Commit();
    else poller_->start();
    return false;
}

void RecoveryWriter::Commit() {
    poller_->stop();
    CompleteInsertion(editor_->ChangeCount());
    if (!rebase_ || !rebase_->written) return; // the insertion could not be read: a new base is under way
    Rebase& r = *rebase_;
    // The new journal first, synced: once the base is in place it must be there.
    const QString journal = JournalPath(r.generation);
    const int fd = CreateFile(journal);
    std::string start = recovery::JournalHeader(r.generation) + r.journal;
    if (fd < 0 || !WriteAll(fd, start) || (generation_ && ::fdatasync(fd) != 0) ||
        ::rename(LocalFileName(prefix_ + QStringLiteral(".copy.part")).c_str(),
                 LocalFileName(prefix_ + QStringLiteral(".copy")).c_str()) != 0) {
        if (fd >= 0) ::close(fd);
        QFile::remove(journal);
        AbortRebase();
        return;
    }
    buffer_.clear(); // the old journal's last records: the new one has them
    if (journalFd_ >= 0) ::close(journalFd_);
    if (generation_) QFile::remove(JournalPath(generation_));
    journalFd_ = fd;
    generation_ = r.generation;
    broken_ = false;
    journalBytes_ = start.size();
    baseBytes_ = r.copied;
    ::close(r.fd);
    rebase_.reset();
}

void RecoveryWriter::Sync() {
    if (!active_) return;
    Flush();
    const bool large = journalBytes_ > std::max<std::uint64_t>(kSmallestRebase, baseBytes_);
    if (!rebase_ && (!generation_ || broken_ || large)) BeginRebase();
    if (journalFd_ >= 0 && !broken_) SyncInBackground(journalFd_, nullptr);
}

void RecoveryWriter::Complete() {
    if (!active_) return;
    Flush();
    if (!rebase_ && (!generation_ || broken_)) BeginRebase();
    if (rebase_) {
        while (Slice()) {
        }
        if (rebase_ && rebase_->written) {
            ::fdatasync(rebase_->fd);
            Commit();
        }
    }
    if (journalFd_ >= 0) ::fdatasync(journalFd_);
}

void RecoveryWriter::Remove() {
    active_ = false;
    insertion_.reset();
    AbortRebase();
    flusher_->stop();
    buffer_.clear();
    if (journalFd_ >= 0) ::close(journalFd_);
    journalFd_ = -1;
    QFile::remove(prefix_ + QStringLiteral(".copy"));
    if (generation_) QFile::remove(JournalPath(generation_));
    generation_ = 0;
    broken_ = false;
    journalBytes_ = baseBytes_ = 0;
}

} // namespace bq

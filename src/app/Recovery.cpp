#include "app/Recovery.h"

#include "app/CommandHost.h"
#include "app/Document.h"
#include "app/MainForm.h"
#include "app/RecoveryWriter.h"
#include "app/TextEditor.h"
#include "core/formats/EncodedDocument.h"
#include "core/formats/RecoveryFormat.h"
#include "core/formats/FileIO.h"
#include "core/formats/RecoveryCopy.h"
#include "platform/Dialogs.h"
#include "platform/FileNames.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QTimer>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <unistd.h>

namespace bq {

namespace {

constexpr int kPauseMs = 2000;
int g_counter = 0;
RecoveryKeeper* g_keeper = nullptr;

// The copy holds the text as the editor holds it (UTF-8), whatever the document's
// encoding, so that no character is lost; the encoding and the name are kept beside it.
const QString kNameSuffix = QStringLiteral(".name");
const QString kEncodingSuffix = QStringLiteral(".encoding");

QString PrefixOf(const QString& id) { return RecoveryKeeper::Folder() + QStringLiteral("/recovery-") + id; }

// The id in a recovery file's name: recovery-<id>.<what>.
QString IdOf(const QString& fileName) {
    const int dot = fileName.indexOf('.', 9);
    return dot < 0 ? QString() : fileName.mid(9, dot - 9);
}

std::string ExeOf(const std::string& proc) {
    char buf[4096];
    const ssize_t n = ::readlink((proc + "/exe").c_str(), buf, sizeof buf);
    return n > 0 ? std::string(buf, static_cast<std::size_t>(n)) : std::string();
}

// Whether the editor that wrote the copy `id` has ended. Its lock says so: the
// kernel releases it when the process ends, whichever process has its id now.
// On success the lock is ours (in `lockFd`) until the copy has been dealt with.
// A copy from a version without lock files: its process is gone when no process
// has its id, or the one that has it is another program.
bool OwnerGone(const QString& id, int& lockFd) {
    lockFd = ::open(LocalFileName(PrefixOf(id) + QStringLiteral(".lock")).c_str(), O_RDWR | O_CLOEXEC);
    if (lockFd >= 0) {
        if (::flock(lockFd, LOCK_EX | LOCK_NB) == 0) return true;
        ::close(lockFd);
        lockFd = -1;
        return false;
    }
    const pid_t pid = static_cast<pid_t>(id.section('-', 0, 0).toLongLong());
    if (pid <= 0 || pid == getpid()) return true;
    if (::kill(pid, 0) != 0 && errno == ESRCH) return true;
    const std::string exe = ExeOf("/proc/" + std::to_string(pid));
    return exe.empty() || exe != ExeOf("/proc/self");
}

void RemoveFilesOf(const QString& id) {
    const QDir folder(RecoveryKeeper::Folder());
    for (const QString& name : folder.entryList({QStringLiteral("recovery-%1.*").arg(id)}, QDir::Files | QDir::Hidden))
        if (IdOf(name) == id) QFile::remove(folder.filePath(name));
}

} // namespace

QString RecoveryKeeper::Folder() {
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (state.isEmpty()) state = QDir::homePath() + QStringLiteral("/.local/state");
    return state + QStringLiteral("/brisquill");
}

RecoveryKeeper::RecoveryKeeper(CommandHost& host) : QObject(host.Window()), host_(host) {
    g_keeper = this;
    QDir().mkpath(Folder());
    // A name no earlier run can have used, its lock held while this window lives.
    for (int attempt = 0; attempt < 100; ++attempt) {
        id_ = QStringLiteral("%1-%2-%3").arg(getpid()).arg(++g_counter).arg(QDateTime::currentMSecsSinceEpoch());
        lockFd_ = ::open(LocalFileName(Prefix() + QStringLiteral(".lock")).c_str(),
                         O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (lockFd_ >= 0 || errno != EEXIST) break;
    }
    if (lockFd_ >= 0) ::flock(lockFd_, LOCK_EX | LOCK_NB);
    writer_ = new RecoveryWriter(host.Editor(), Prefix(), this);
    pause_ = new QTimer(this);
    pause_->setSingleShot(true);
    pause_->setInterval(kPauseMs);
    connect(pause_, &QTimer::timeout, this, [this] {
        writer_->Sync();
        if (writer_->Active()) WriteDetails();
    });
    TextEditor* editor = host.Editor();
    connect(editor, &TextEditor::TextChanged, pause_, qOverload<>(&QTimer::start));
    // Modified: the copy is kept from now on. Saved, or emptied by New: it goes at once.
    connect(editor, &TextEditor::ModifiedChanged, this, [this](bool modified) {
        if (!modified) return Remove();
        writer_->Start();
        WriteDetails();
        pause_->start();
    });
}

RecoveryKeeper::~RecoveryKeeper() {
    if (g_keeper == this) g_keeper = nullptr;
    // Gone without a clean close, as a killed process goes: the copy stays, and
    // the lock is released for the next start to find it.
    if (lockFd_ >= 0) ::close(lockFd_);
}

QString RecoveryKeeper::Prefix() const { return PrefixOf(id_); }

void RecoveryKeeper::Remove() {
    pause_->stop();
    writer_->Remove();
    QFile::remove(Prefix() + kNameSuffix);
    QFile::remove(Prefix() + kEncodingSuffix);
    details_.clear();
}

void RecoveryKeeper::ClosingCleanly() {
    if (keep_) return;
    Remove();
    QFile::remove(Prefix() + QStringLiteral(".lock"));
}

void RecoveryKeeper::WriteDetails() {
    const std::string name = LocalFileName(host_.Doc().FileName());
    const std::string encoding(EncodingName(host_.Doc().Encoding()));
    const std::string details = name + '\0' + encoding;
    if (details == details_) return;
    WriteFileAtomic(LocalFileName(Prefix() + kNameSuffix), name);
    WriteFileAtomic(LocalFileName(Prefix() + kEncodingSuffix), encoding);
    details_ = details;
}

void RecoveryKeeper::Update() {
    if (!host_.Doc().Modified()) {
        Remove();
        return;
    }
    writer_->Start();
    writer_->Complete();
    WriteDetails();
}

void RecoveryKeeper::OfferLeftCopies() {
    const QDir folder(Folder());
    // The newest first; one is offered at each start.
    QStringList ids;
    for (const QString& name : folder.entryList({QStringLiteral("recovery-*")}, QDir::Files | QDir::Hidden, QDir::Time)) {
        const QString id = IdOf(name);
        if (!id.isEmpty() && id != id_ && !ids.contains(id)) ids << id;
    }
    bool offered = false;
    for (const QString& id : ids) {
        int lock = -1;
        if (!OwnerGone(id, lock)) continue; // that editor is still running
        if (!offered) offered = Offer(id);
        // Offered once: restored it lives on as this run's copy, refused it goes;
        // what is left of a copy with nothing whole to offer goes too.
        RemoveFilesOf(id);
        if (lock >= 0) ::close(lock);
        if (offered) break;
    }
}

bool RecoveryKeeper::Offer(const QString& id) {
    const QString prefix = PrefixOf(id);
    std::optional<EditorText> restored;
    QString details = prefix;
    std::string bytes;
    if (ReadFileBytes(LocalFileName(prefix + QStringLiteral(".copy")), bytes)) {
        std::string journal;
        if (const std::optional<std::uint64_t> generation = recovery::BaseGeneration(bytes))
            ReadFileBytes(LocalFileName(prefix + QStringLiteral(".%1.journal").arg(*generation)), journal);
        restored = recovery::Restore(std::move(bytes), journal);
    } else if (ReadFileBytes(LocalFileName(prefix + QStringLiteral(".txt")), bytes)) {
        // A copy from before the journal: the whole text, UTF-8 with a mark, or
        // from before that Windows-1251.
        details = prefix + QStringLiteral(".txt");
        const TextEncoding copy =
            EncodingOfMark(bytes) == TextEncoding::Utf8Bom ? TextEncoding::Utf8Bom : TextEncoding::Cp1251;
        restored = DocumentToEditor(bytes, copy).value_or(DocumentToEditor(bytes));
    }
    if (!restored) return false;
    std::string original, encoding;
    ReadFileBytes(LocalFileName(details + kNameSuffix), original);
    ReadFileBytes(LocalFileName(details + kEncodingSuffix), encoding);
    const QString file = FileNameFromLocal(original);
    const QString text = QStringLiteral("Прошлый сеанс работы завершился аварийно. Восстановить несохранённый "
                                        "текст%1?")
                             .arg(file.isEmpty() ? QString() : QStringLiteral(" файла \"%1\"").arg(DisplayFileName(file)));
    const int answer = dialogs().Ask(BoxKind::Custom, AppTitle(), text, BoxIcon::Question, Yes | No);
    if (answer == Yes && (!host_.Doc().Modified() || host_.Doc().NewTpl(false))) {
        host_.Editor()->LoadDocument(*restored);
        host_.Doc().AdoptFileName(file);
        host_.Doc().SetEncoding(RecoveryCopyEncoding(encoding));
        host_.Doc().SetModified(true);
    }
    return true;
}

void InstallRecovery(CommandHost& host) {
    auto* keeper = new RecoveryKeeper(host);
    host.OnFirstShow([keeper] { keeper->OfferLeftCopies(); });
    // A clean close removes the copy; one ended by a signal keeps it.
    host.OnClose([keeper] { keeper->ClosingCleanly(); });
}

// ---------------------------------------------------------------- SIGTERM

namespace {
int g_signalPipe[2] = {-1, -1};
int g_notify = -1;
volatile sig_atomic_t g_termPending = 0;

// Ends the process as SIGTERM does by default.
void EndNow(int) {
    ::signal(SIGTERM, SIG_DFL);
    ::raise(SIGTERM);
}

// The main loop is told through the descriptor and ends in order, keeping the
// recovery copy. A window busy in a long job never gets to read it: the alarm
// then ends the process after a grace time, and a second SIGTERM at once. The
// recovery copy written after the last pause in typing stays for the next start.
void OnTerm(int) {
    if (g_termPending) {
        EndNow(SIGTERM); // blocked in its own handler: takes effect on return
        return;
    }
    g_termPending = 1;
    const char c = 1;
    (void)!::write(g_notify, &c, 1);
    ::alarm(kTermGraceSeconds);
}
} // namespace

void CatchTerminationSignal(int notifyFd) {
    g_notify = notifyFd;
    g_termPending = 0;
    struct sigaction alarm {};
    alarm.sa_handler = EndNow;
    sigemptyset(&alarm.sa_mask);
    ::sigaction(SIGALRM, &alarm, nullptr);
    struct sigaction term {};
    term.sa_handler = OnTerm;
    sigemptyset(&term.sa_mask);
    term.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &term, nullptr);
}

void HandleTerminationSignal() {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_signalPipe) != 0) return;
    ::fcntl(g_signalPipe[1], F_SETFL, O_NONBLOCK); // the handler must never wait
    auto* notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, qApp, [] {
        char c;
        (void)!::read(g_signalPipe[0], &c, 1);
        ::alarm(0); // the loop has it: end in order, however long the copy takes
        if (g_keeper) {
            g_keeper->Update(); // the text as it stands now
            g_keeper->KeepOnExit();
        }
        if (MainForm) MainForm->EndProgram(); // writes the settings, asks nothing
        else QCoreApplication::quit();
    });
    CatchTerminationSignal(g_signalPipe[1]);
}

} // namespace bq

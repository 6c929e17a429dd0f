#include "app/Recovery.h"

#include "app/CommandHost.h"
#include "app/Document.h"
#include "app/MainForm.h"
#include "app/TextEditor.h"
#include "core/formats/EncodedDocument.h"
#include "core/formats/FileIO.h"
#include "platform/Dialogs.h"
#include "platform/FileNames.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QTimer>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace bq {

namespace {

constexpr int kPauseMs = 2000;
int g_counter = 0;
RecoveryKeeper* g_keeper = nullptr;


// The copy holds the text as UTF-8 with a byte-order mark, whatever the document's
// encoding, so that no character is lost; the encoding is kept beside it.
const QString kEncodingSuffix = QStringLiteral(".encoding");
TextEncoding EncodingNamed(const std::string& name) {
    for (TextEncoding e : {TextEncoding::Utf8, TextEncoding::Utf8Bom, TextEncoding::Utf16LeBom,
                           TextEncoding::Utf16BeBom})
        if (EncodingName(e) == name) return e;
    return TextEncoding::Cp1251;
}

// A copy left by a process that is gone, or by an earlier window of this one.
bool LeftBehind(const QString& id, const QString& mine) {
    if (id == mine) return false;
    const pid_t pid = static_cast<pid_t>(id.section('-', 0, 0).toLongLong());
    if (pid == getpid()) return true;
    return pid <= 0 || (::kill(pid, 0) != 0 && errno == ESRCH);
}

} // namespace

QString RecoveryKeeper::Folder() {
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (state.isEmpty()) state = QDir::homePath() + QStringLiteral("/.local/state");
    return state + QStringLiteral("/brisquill");
}

RecoveryKeeper::RecoveryKeeper(CommandHost& host) : QObject(host.Window()), host_(host) {
    id_ = QStringLiteral("%1-%2").arg(getpid()).arg(++g_counter);
    g_keeper = this;
    pause_ = new QTimer(this);
    pause_->setSingleShot(true);
    pause_->setInterval(kPauseMs);
    connect(pause_, &QTimer::timeout, this, &RecoveryKeeper::Update);
    TextEditor* editor = host.Editor();
    connect(editor, &QsciScintilla::textChanged, pause_, qOverload<>(&QTimer::start));
    // Saved, or emptied by New: the copy goes at once.
    connect(editor, &TextEditor::ModifiedChanged, this, [this](bool modified) {
        if (!modified) Remove();
    });
}

RecoveryKeeper::~RecoveryKeeper() {
    if (g_keeper == this) g_keeper = nullptr;
}

QString RecoveryKeeper::CopyPath() const { return Folder() + QStringLiteral("/recovery-%1.txt").arg(id_); }

void RecoveryKeeper::Remove() {
    pause_->stop();
    QFile::remove(CopyPath());
    QFile::remove(CopyPath() + QStringLiteral(".name"));
    QFile::remove(CopyPath() + kEncodingSuffix);
}

void RecoveryKeeper::ClosingCleanly() {
    if (!keep_) Remove();
}

void RecoveryKeeper::Update() {
    if (!host_.Doc().Modified()) {
        Remove();
        return;
    }
    QDir().mkpath(Folder());
    // The name first: a copy without its name still holds the text.
    WriteFileAtomic(LocalFileName(CopyPath() + QStringLiteral(".name")), LocalFileName(host_.Doc().FileName()));
    WriteFileAtomic(LocalFileName(CopyPath() + kEncodingSuffix), std::string(EncodingName(host_.Doc().Encoding())));
    UnfitChars none;
    WriteFileAtomic(LocalFileName(CopyPath()), host_.Editor()->DocumentBytes(TextEncoding::Utf8Bom, none));
}

void RecoveryKeeper::OfferLeftCopies() {
    const QDir folder(Folder());
    const QStringList copies = folder.entryList({QStringLiteral("recovery-*.txt")}, QDir::Files, QDir::Time);
    for (const QString& name : copies) {
        const QString id = name.mid(9, name.size() - 13);
        if (!LeftBehind(id, id_)) continue;
        const QString path = folder.filePath(name);
        std::string bytes, original, encoding;
        if (!ReadFileBytes(LocalFileName(path), bytes)) continue;
        ReadFileBytes(LocalFileName(path + QStringLiteral(".name")), original);
        ReadFileBytes(LocalFileName(path + kEncodingSuffix), encoding);
        const QString file = FileNameFromLocal(original);
        const QString text = QStringLiteral("Прошлый сеанс работы завершился аварийно. Восстановить несохранённый "
                                            "текст%1?")
                                 .arg(file.isEmpty() ? QString() : QStringLiteral(" файла \"%1\"").arg(DisplayFileName(file)));
        const int answer = dialogs().Ask(BoxKind::Custom, AppTitle(), text, BoxIcon::Question, Yes | No);
        if (answer == Yes && (!host_.Doc().Modified() || host_.Doc().NewTpl(false))) {
            // A copy from before copies were UTF-8 has no mark and is Windows-1251.
            const TextEncoding copy = EncodingOfMark(bytes) == TextEncoding::Utf8Bom ? TextEncoding::Utf8Bom
                                                                                     : TextEncoding::Cp1251;
            host_.Editor()->LoadDocument(DocumentToEditor(bytes, copy).value_or(DocumentToEditor(bytes)));
            host_.Doc().AdoptFileName(file);
            host_.Doc().SetEncoding(EncodingNamed(encoding));
            host_.Doc().SetModified(true);
            Update();
        }
        // Offered once: restored it lives on as this run's copy, refused it goes.
        QFile::remove(path);
        QFile::remove(path + QStringLiteral(".name"));
        QFile::remove(path + kEncodingSuffix);
        break;
    }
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

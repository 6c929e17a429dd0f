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
    connect(editor, &TextEditor::TextChanged, pause_, qOverload<>(&QTimer::start));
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
void OnTerm(int) {
    const char c = 1;
    (void)!::write(g_signalPipe[1], &c, 1);
}
} // namespace

void HandleTerminationSignal() {
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_signalPipe) != 0) return;
    auto* notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, qApp, [] {
        char c;
        (void)!::read(g_signalPipe[0], &c, 1);
        if (g_keeper) {
            g_keeper->Update(); // the text as it stands now
            g_keeper->KeepOnExit();
        }
        if (MainForm) MainForm->EndProgram(); // writes the settings, asks nothing
        else QCoreApplication::quit();
    });
    struct sigaction sa {};
    sa.sa_handler = OnTerm;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &sa, nullptr);
}

} // namespace bq

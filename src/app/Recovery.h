#pragma once
// The recovery copy: while the document has unsaved changes, a copy of its text is
// kept in the user's state folder, written atomically a moment after typing
// pauses. A clean save or close removes it; after a crash or a kill the next start
// offers to bring it back. SIGTERM ends the program like a close that keeps the copy.
#include <QObject>
#include <QString>

class QTimer;

namespace bq {

class CommandHost;

class RecoveryKeeper : public QObject {
    Q_OBJECT
public:
    explicit RecoveryKeeper(CommandHost& host);
    ~RecoveryKeeper() override;

    // The folder of the recovery copies ($XDG_STATE_HOME/brisquill).
    static QString Folder();
    // Writes or removes the copy now, as the document stands.
    void Update();
    // Offers the copies an earlier run left behind.
    void OfferLeftCopies();
    // The program is being ended by a signal: the copy stays for the next start.
    void KeepOnExit() { keep_ = true; }
    // The window closes or the program ends: the copy goes unless a signal ended it.
    void ClosingCleanly();

private:
    QString CopyPath() const;
    void Remove();

    CommandHost& host_;
    QTimer* pause_ = nullptr;
    QString id_;
    bool keep_ = false;
};

void InstallRecovery(CommandHost& host);
// Ends the program cleanly on SIGTERM (the editor's main loop only); a window too
// busy to take the signal ends kTermGraceSeconds later all the same.
void HandleTerminationSignal();
inline constexpr unsigned kTermGraceSeconds = 3;
// The signal handling alone: SIGTERM writes a byte to `notifyFd` for the main loop
// and arms the grace time (SIGALRM); a second SIGTERM ends the process at once.
void CatchTerminationSignal(int notifyFd);

} // namespace bq

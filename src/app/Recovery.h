#pragma once
// The recovery copy: while the document has unsaved changes, a copy of its text is
// kept in the user's state folder: a base and a journal of the edits since
// (app/RecoveryWriter.h), synced a moment after typing pauses. A clean save or
// close removes it; after a crash or a kill the next start offers to bring it
// back. SIGTERM ends the program like a close that keeps the copy.
//
// Each running editor holds an exclusive lock on its own lock file; the kernel
// lets go of it when the process ends however it ends. A copy is left behind
// when nobody holds its lock, whatever process now has the old process id.
#include <QObject>
#include <QString>
#include <string>

class QTimer;

namespace bq {

class CommandHost;
class RecoveryWriter;

class RecoveryKeeper : public QObject {
    Q_OBJECT
public:
    explicit RecoveryKeeper(CommandHost& host);
    ~RecoveryKeeper() override;

    // The folder of the recovery copies ($XDG_STATE_HOME/brisquill).
    static QString Folder();
    // Makes the copy whole and synced now, as the document stands (or removes it).
    void Update();
    // Offers the copies an earlier run left behind.
    void OfferLeftCopies();
    // The program is being ended by a signal: the copy stays for the next start.
    void KeepOnExit() { keep_ = true; }
    // The window closes or the program ends: the copy goes unless a signal ended it.
    void ClosingCleanly();

private:
    QString Prefix() const;
    void Remove();
    // The small files beside the copy: the document's name and encoding.
    void WriteDetails();
    // Offers the copy an earlier run with `id` left; false when there was none to offer.
    bool Offer(const QString& id);

    CommandHost& host_;
    QTimer* pause_ = nullptr;
    RecoveryWriter* writer_ = nullptr;
    QString id_;
    int lockFd_ = -1;
    std::string details_; // as last written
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

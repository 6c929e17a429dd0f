#include "platform/Shell.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

namespace bq {

bool OpenDocument(const QString& path) { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); }

bool OpenUrl(const QString& url) { return QDesktopServices::openUrl(QUrl(url)); }

MailStart SendMailUrl(const QString& url) {
    // Which program takes mailto: addresses. None set up is the usual reason mail
    // cannot go, and worth telling apart. (QDesktopServices would report a failure
    // with the whole address, the text included, on standard error.)
    QProcess query;
    query.setStandardErrorFile(QProcess::nullDevice());
    query.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"),
                                             QStringLiteral("x-scheme-handler/mailto")});
    if (!query.waitForFinished(10000)) {
        query.kill();
        query.waitForFinished();
        return MailStart::NoMailProgram;
    }
    if (query.exitStatus() != QProcess::NormalExit || query.exitCode() != 0 ||
        query.readAllStandardOutput().trimmed().isEmpty())
        return MailStart::NoMailProgram;
    QProcess open;
    open.setProgram(QStringLiteral("xdg-open"));
    open.setArguments({url});
    open.setStandardOutputFile(QProcess::nullDevice());
    open.setStandardErrorFile(QProcess::nullDevice());
    return open.startDetached() ? MailStart::Started : MailStart::Failed;
}

QString HomePageUrl() {
    const QString configured = qEnvironmentVariable("BRISQUILL_HOMEPAGE");
    return configured.isEmpty() ? QStringLiteral("https://brisquill.example.org/") : configured;
}

} // namespace bq

#include "platform/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>

namespace bq {
namespace {
QString& folder() {
    static QString f;
    return f;
}
QString WithSlash(QString p) {
    p = QDir(p).absolutePath();
    if (!p.endsWith('/')) p += '/';
    return p;
}
} // namespace

void InitProgramFolder(const QString& homeOption) {
    QString dir = homeOption;
    if (dir.isEmpty()) dir = qEnvironmentVariable("BRISQUILL_HOME");
    if (dir.isEmpty()) dir = QCoreApplication::applicationDirPath();
    QDir().mkpath(dir);
    folder() = WithSlash(dir);
}

void SetProgramFolder(const QString& dir) { folder() = WithSlash(dir); }

QString ProgramFolder() {
    if (folder().isEmpty()) InitProgramFolder(QString());
    return folder();
}

QString ProgramFile(const QString& relative) { return ProgramFolder() + relative; }

} // namespace bq

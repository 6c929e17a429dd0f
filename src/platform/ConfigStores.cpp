#include "platform/ConfigStores.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace bq {
namespace {

// The executable's name without its extension ("brisquill").
QString ExeBaseName() {
    QString name;
    if (QCoreApplication::instance())
        name = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    return name.isEmpty() ? QStringLiteral("brisquill") : name;
}

} // namespace

QString UserConfigDir() {
    QString dir = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    // Without an application name Qt gives the bare config root; keep our files apart.
    if (QCoreApplication::applicationName().isEmpty() && QCoreApplication::organizationName().isEmpty())
        dir += QStringLiteral("/brisquill");
    QDir().mkpath(dir); // a failure shows up when a store is written
    return dir;
}

QString RegistryStorePath() {
    return UserConfigDir() + '/' + ExeBaseName() + QStringLiteral("-registry.ini");
}

QString MainFormStorePath() {
    return UserConfigDir() + '/' + ExeBaseName() + QStringLiteral(".INI");
}

} // namespace bq

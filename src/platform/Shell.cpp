#include "platform/Shell.h"

#include <QDesktopServices>
#include <QUrl>

namespace bq {

bool OpenDocument(const QString& path) { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); }

bool OpenUrl(const QString& url) { return QDesktopServices::openUrl(QUrl(url)); }

QString HomePageUrl() {
    const QString configured = qEnvironmentVariable("BRISQUILL_HOMEPAGE");
    return configured.isEmpty() ? QStringLiteral("https://brisquill.example.org/") : configured;
}

} // namespace bq

#pragma once
// Handing documents, web addresses and programs to the desktop.
#include <QString>
#include <QStringList>

namespace bq {

// Opens a local file with the desktop's default application; false when nothing could start.
bool OpenDocument(const QString& path);
// Opens a web or mailto: address with its default handler.
bool OpenUrl(const QString& url);
// The maker's home page (a user setting with a built-in default).
QString HomePageUrl();

} // namespace bq

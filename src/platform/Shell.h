#pragma once
// Handing documents, web addresses and programs to the desktop.
#include <QString>
#include <QStringList>

namespace bq {

// Opens a local file with the desktop's default application; false when nothing could start.
bool OpenDocument(const QString& path);
// Opens a web or mailto: address with its default handler.
bool OpenUrl(const QString& url);
// Hands a mailto: address that carries the user's text to the desktop's mail program.
// Nothing of the address reaches a log or standard error, also when starting fails.
enum class MailStart { Started, NoMailProgram, Failed };
MailStart SendMailUrl(const QString& url);
// The maker's home page (a user setting with a built-in default).
QString HomePageUrl();

} // namespace bq

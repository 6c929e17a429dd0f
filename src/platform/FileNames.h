#pragma once
// File names between the system and the windows. A Linux file name is a string of
// bytes that is usually, but not always, UTF-8. Qt decodes names lossily (a byte
// that is not UTF-8 becomes U+FFFD), so a file called, say, "\xcf\xf0.txt" (a
// Windows-1251 name copied from an old disk) could be listed but never opened.
// Here every byte that is not part of valid UTF-8 is kept as a lone low surrogate
// U+DC80..U+DCFF, so the bytes survive the trip through a QString unchanged.
// Names held in the windows go through these two functions and nothing else.
#include <QString>
#include <string>
#include <string_view>

namespace bq {

// The bytes to hand to the system for a name held as a QString.
std::string LocalFileName(const QString& name);
// The QString for a name as the system gives it.
QString FileNameFromLocal(std::string_view bytes);
// A name to show to the user: kept bytes appear as U+FFFD.
QString DisplayFileName(const QString& name);
// Qt's own file dialog and command-line parser hand back names with U+FFFD where
// the bytes were not UTF-8. When no such file exists, the entry of the folder (and
// of each folder above it) that Qt would show that way is taken, if there is only
// one; otherwise the name comes back as it was.
QString RecoverLossyFileName(const QString& name);
// stat() on the name: it exists and is a regular file / anything.
bool IsRegularFile(const QString& name);
bool FileExists(const QString& name);

} // namespace bq

/*
 * Loads and saves whole text files in one go and turns low-level failures into messages for the
 * user. Readers fetch all the bytes first, then decode and split them; writers build the complete
 * contents in memory and hand them over once. Two conversions run side by side, ToQt and FromQt
 * for ordinary text and FileNameFromLocal and LocalFileName for file names, and a given file must
 * be read and written with the same pair. The two numbered lists use both at once, one for the
 * path and one for the caption.
 */
#include "settings/ConfigFiles.h"

#include "core/extensions/ExtensionLists.h"
#include "core/formats/FileIO.h"
#include "core/formats/TextLines.h"
#include "platform/Codec.h"
#include "platform/FileNames.h"
#include "platform/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace bq {

namespace {

// A null error pointer is allowed; the caller then learns only that the read failed. The reason
// comes as bytes in the system's local encoding, hence fromLocal8Bit here and not the ToQt used
// for contents.
bool ReadBytes(const QString& path, std::string& bytes, QString* error) {
    const IoResult r = ReadFileBytes(LocalFileName(path), bytes);
    if (!r && error) *error = OpenErrorText(path, QString::fromLocal8Bit(r.error.c_str()));
    return r.ok;
}

bool WriteBytes(const QString& path, const std::string& bytes, QString* error) {
    QDir().mkpath(QFileInfo(path).absolutePath()); // a failure shows in the write below
    const IoResult r = WriteFileAtomic(LocalFileName(path), bytes);
    if (!r && error) *error = CreateErrorText(path, QString::fromLocal8Bit(r.error.c_str()));
    return r.ok;
}

// Has no channel for errors: the caller gets whatever rows came back, in their order.
std::vector<NamedFile> ReadNamedFiles(const QString& path, ExtensionList list) {
    std::vector<NamedFile> out;
    for (const RegisteredFile& row : ReadRegisteredFiles(LocalFileName(path), list))
        out.push_back({FileNameFromLocal(row.file), ToQt(row.name)});
    return out;
}

bool WriteNamedFiles(const QString& path, ExtensionList list, const std::vector<NamedFile>& rows, QString* error) {
    std::vector<RegisteredFile> stored;
    stored.reserve(rows.size());
    for (const NamedFile& r : rows)
        stored.push_back({LocalFileName(r.file), FromQt(r.name)});
    const IoResult r = WriteRegisteredFiles(LocalFileName(path), list, stored);
    if (!r && error) *error = CreateErrorText(path, QString::fromLocal8Bit(r.error.c_str()));
    return r.ok;
}

} // namespace

QString OpenErrorText(const QString& path, const QString& reason) {
    // Both values go into one arg call, so a path that itself contains "%2" is not filled in by a
    // second pass.
    return QStringLiteral("Cannot open file \"%1\". %2").arg(QDir::toNativeSeparators(path), reason);
}

QString CreateErrorText(const QString& path, const QString& reason) {
    return QStringLiteral("Cannot create file \"%1\". %2").arg(QDir::toNativeSeparators(path), reason);
}

bool ReadTextFile(const QString& path, QString& text, QString* error) {
    std::string bytes;
    if (!ReadBytes(path, bytes, error)) return false;
    QString t = ToQt(bytes);
    // CR LF has to go first: if lone CRs were replaced before it, "a\r\nb" would become "a\n\nb"
    // and gain an empty line.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace('\r', '\n');
    text = t;
    return true;
}

bool WriteTextFile(const QString& path, const QString& text, QString* error) {
    QString t = text;
    // Breaks are reduced to LF before being widened, so an existing CR LF doesn't turn into CR CR
    // LF: "a\r\nb\nc" becomes "a\r\nb\r\nc".
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"))
        .replace('\r', '\n')
        .replace('\n', QLatin1String("\r\n"));
    return WriteBytes(path, FromQt(t), error);
}

bool ReadTextLines(const QString& path, QStringList& lines, QString* error) {
    std::string bytes;
    if (!ReadBytes(path, bytes, error)) return false;
    // Cleared only after a successful read, so the caller's list survives a failure.
    lines.clear();
    for (std::string_view l : SplitLines(bytes))
        lines << ToQt(std::string(l));
    return true;
}

bool WriteTextLines(const QString& path, const QStringList& lines, QString* error) {
    std::string bytes;
    for (const QString& l : lines)
        bytes += FromQt(l) + "\r\n";
    return WriteBytes(path, bytes, error);
}

bool ReadNameLines(const QString& path, QStringList& lines, QString* error) {
    std::string bytes;
    if (!ReadBytes(path, bytes, error)) return false;
    lines.clear();
    for (std::string_view l : SplitLines(bytes))
        lines << FileNameFromLocal(l);
    return true;
}

bool WriteNameLines(const QString& path, const QStringList& lines, QString* error) {
    std::string bytes;
    for (const QString& l : lines)
        bytes += LocalFileName(l) + "\r\n";
    return WriteBytes(path, bytes, error);
}

QString PluginsIniPath() {
    return ProgramFile(QStringLiteral("conf/Plugins.ini"));
}
QString ProgramsIniPath() {
    return ProgramFile(QStringLiteral("conf/Programs.ini"));
}

std::vector<NamedFile> ReadPluginsIni() {
    return ReadNamedFiles(PluginsIniPath(), ExtensionList::Plugins);
}
std::vector<NamedFile> ReadProgramsIni() {
    return ReadNamedFiles(ProgramsIniPath(), ExtensionList::Programs);
}

bool WritePluginsIni(const std::vector<NamedFile>& rows, QString* error) {
    return WriteNamedFiles(PluginsIniPath(), ExtensionList::Plugins, rows, error);
}

bool WriteProgramsIni(const std::vector<NamedFile>& rows, QString* error) {
    return WriteNamedFiles(ProgramsIniPath(), ExtensionList::Programs, rows, error);
}

} // namespace bq

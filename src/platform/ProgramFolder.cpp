/*
 * Settles where the program keeps its files and works out paths to shipped data, plugins and
 * helpers from the executable's place. ChooseProgramFolder only decides; InitProgramFolder gathers
 * its inputs, creates and seeds the folder, and stores the result in the one static string behind
 * folder(). The lookups read that string and run InitProgramFolder without an option if it is
 * still empty, so a --home value must be handed over before the first lookup.
 */
#include "platform/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <cstdio>

#ifndef BRISQUILL_DATA_FROM_BIN
// These three paths are relative to the executable's folder; the build may define others to suit
// its install layout.
#define BRISQUILL_DATA_FROM_BIN "../share/brisquill"
#endif
#ifndef BRISQUILL_PLUGINS_FROM_BIN
#define BRISQUILL_PLUGINS_FROM_BIN "../lib/brisquill/Plugins"
#endif
#ifndef BRISQUILL_LIBEXEC_FROM_BIN
#define BRISQUILL_LIBEXEC_FROM_BIN "../libexec/brisquill"
#endif

namespace bq {
namespace {

QString& folder() {
    // Built on first use; empty means that no folder has been decided yet.
    static QString f;
    return f;
}

QString WithSlash(QString p) {
    p = QDir(p).absolutePath();
    // The root "/" already ends with a slash, and a second one must not be added.
    if (!p.endsWith('/')) p += '/';
    return p;
}

QString Absolute(const QString& p) {
    return QDir(p).absolutePath();
}

// A folder holds the program's data when it has the conf/ folder the program ships.
bool HoldsProgramData(const QString& dir) {
    return !dir.isEmpty() && QFileInfo(dir + QStringLiteral("/conf")).isDir();
}

QString ExecutableFolder() {
    const QString dir = QCoreApplication::applicationDirPath();
    // Qt returns an empty path while no application object exists; the current folder stands in
    // then.
    return dir.isEmpty() ? QDir::currentPath() : dir;
}

QString UserDataHome() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

const QString kSeedStamp = QStringLiteral(".seeded-version");

} // namespace

bool HoldsWritableProgramData(const QString& dir) {
    return HoldsProgramData(dir) && QFileInfo(dir).isWritable();
}

ProgramFolderChoice ChooseProgramFolder(const QString& homeOption, const QString& homeVariable,
                                        const QString& executableFolder, const QString& installedData,
                                        const QString& userDataHome) {
    // The first match wins. A folder named by option or variable is taken as it is, even if empty
    // or absent, and is never seeded.
    if (!homeOption.isEmpty()) return {Absolute(homeOption), {}};
    if (!homeVariable.isEmpty()) return {Absolute(homeVariable), {}};
    if (HoldsWritableProgramData(executableFolder)) return {Absolute(executableFolder), {}};
    // A read-only copy of the data next to the executable (an unpacked archive owned
    // by someone else) seeds the user's folder as an installed one does.
    const QString source = HoldsProgramData(executableFolder) ? executableFolder : installedData;
    // If the source is not a folder, seedFrom stays empty and the program starts without seeding.
    return {Absolute(userDataHome + QStringLiteral("/brisquill")),
            QFileInfo(source).isDir() ? Absolute(source) : QString()};
}

namespace {

// Copies every file below `from` that `to` lacks; false when one could not be copied.
bool CopyMissingFiles(const QString& from, const QString& to, bool skipHelp) {
    const QDir source(from);
    bool ok = true;
    QDirIterator it(from, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // From "/usr/share/brisquill", the file "/usr/share/brisquill/conf/a.ini" gives
        // "conf/a.ini", which is then put below `to`.
        const QString relative = source.relativeFilePath(path);
        // Only a top-level help/ is skipped; a help folder deeper down is still copied.
        if (skipHelp && relative.startsWith(QLatin1String("help/"))) continue;
        const QString target = to + '/' + relative;
        // exists() follows links; a dangling link is the user's too and stays.
        if (QFileInfo::exists(target) || QFileInfo(target).isSymLink()) continue;
        // QFile::copy does not create folders, so mkpath comes first. A failure is noted and the
        // remaining files are still tried.
        if (!QDir().mkpath(QFileInfo(target).absolutePath()) || !QFile::copy(path, target)) {
            ok = false;
            continue;
        }
        // Installed files may be read-only; the user's copies are the user's to edit.
        QFile::setPermissions(target,
                              QFile::permissions(target) | QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    return ok;
}

} // namespace

bool SeedProgramFolder(const QString& from, const QString& to, const QString& plugins) {
    const QString version = QStringLiteral(BRISQUILL_VERSION);
    QFile stamp(to + '/' + kSeedStamp);
    // A missing stamp fails to open and so counts as a different version.
    if (stamp.open(QIODevice::ReadOnly) && QString::fromUtf8(stamp.readAll()).trimmed() == version)
        return true;
    // The same object is opened again for writing below, which needs it closed.
    stamp.close();
    bool ok = CopyMissingFiles(from, to, true);
    // The copy stands before `&& ok`, so plugins are copied even when the data copy had failures.
    if (!plugins.isEmpty() && QFileInfo(plugins).isDir())
        ok = CopyMissingFiles(plugins, to + QStringLiteral("/Plugins"), false) && ok;
    // Only a complete seed is remembered, so a failed copy is tried again next start.
    if (ok && stamp.open(QIODevice::WriteOnly | QIODevice::Truncate)) stamp.write(version.toUtf8() + '\n');
    return ok;
}

void InitProgramFolder(const QString& homeOption) {
    // A BRISQUILL_HOME that is set but empty counts as not set.
    const ProgramFolderChoice choice =
        ChooseProgramFolder(homeOption, qEnvironmentVariable("BRISQUILL_HOME"), ExecutableFolder(),
                            InstalledDataFolder(), UserDataHome());
    // Failures are only reported: the chosen path is stored below in any case, and start-up goes
    // on.
    if (!QDir().mkpath(choice.folder))
        std::fprintf(stderr, "brisquill: cannot create the program folder %s\n",
                     QFile::encodeName(choice.folder).constData());
    else if (!choice.seedFrom.isEmpty() && !SeedProgramFolder(choice.seedFrom, choice.folder, InstalledPluginFolder()))
        std::fprintf(stderr, "brisquill: some files could not be copied from %s to %s\n",
                     QFile::encodeName(choice.seedFrom).constData(),
                     QFile::encodeName(choice.folder).constData());
    folder() = WithSlash(choice.folder);
}

void SetProgramFolder(const QString& dir) {
    folder() = WithSlash(dir);
}

QString ProgramFolder() {
    if (folder().isEmpty()) InitProgramFolder(QString());
    return folder();
}

QString ProgramFile(const QString& relative) {
    return ProgramFolder() + relative;
}

QString DefaultProgramFolder() {
    // Decides with both overrides left empty; it creates and copies nothing and leaves the stored
    // folder alone.
    return ChooseProgramFolder({}, {}, ExecutableFolder(), InstalledDataFolder(), UserDataHome()).folder;
}

QString InstalledDataFolder() {
    // cleanPath resolves the "..": an executable in "/usr/bin" gives "/usr/share/brisquill".
    return QDir::cleanPath(ExecutableFolder() + QStringLiteral("/" BRISQUILL_DATA_FROM_BIN));
}

QString InstalledPluginFolder() {
    return QDir::cleanPath(ExecutableFolder() + QStringLiteral("/" BRISQUILL_PLUGINS_FROM_BIN));
}

QString HelperProgram(const QString& name) {
    const QString beside = ExecutableFolder() + '/' + name;
    if (QFileInfo(beside).isExecutable()) return beside;
    // The fallback path is returned unchecked, so the caller must cope with a helper that is not
    // there.
    return QDir::cleanPath(ExecutableFolder() + QStringLiteral("/" BRISQUILL_LIBEXEC_FROM_BIN "/") + name);
}

QString ProgramDataFolder() {
    const QString exe = ExecutableFolder();
    // Reading is enough here, so a read-only copy beside the executable counts, unlike in
    // ChooseProgramFolder.
    return WithSlash(HoldsProgramData(exe) ? exe : InstalledDataFolder());
}

} // namespace bq

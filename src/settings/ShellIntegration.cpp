/*
 * Builds the desktop files through which a file manager can start the program on a file. ExecLine
 * makes the command, quoted for the Exec key; DesktopString then escapes it as a string value, and
 * WriteEntry creates the folder and writes the file. An association needs both WriteMaintoReg,
 * which writes the entry, and RegisterAsDefault, which points to it in mimeapps.list. IntegrateIt
 * handles the two context-menu files apart from these.
 */
#include "settings/ShellIntegration.h"

#include "core/formats/FileIO.h"
#include "core/formats/IniFile.h"
#include "platform/FileNames.h"
#include "platform/ProgramFolder.h"
#include "settings/ConfigFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QStandardPaths>

namespace bq {

namespace {


QString DataHome() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}
QString ConfigHome() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

QString ExecutablePath() {
    const QString exe = QCoreApplication::applicationFilePath();
    // The bare name leaves it to the desktop to find the program on the PATH.
    return exe.isEmpty() ? QStringLiteral("brisquill") : exe;
}

// An argument of an Exec key: inside double quotes, '"', '`', '$' and '\' are escaped
// with a backslash; '%' is doubled as field codes require.
QString QuoteArgument(const QString& arg) {
    // For example, /opt/a$b/50% becomes "/opt/a\$b/50%%", the quotes included.
    QString out = QStringLiteral("\"");
    for (QChar c : arg) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') out += '\\';
        if (c == '%') out += '%';
        out += c;
    }
    return out + '"';
}

// A string value of a desktop entry: backslashes escaped once more.
QString DesktopString(const QString& value) {
    // Exec values come here after QuoteArgument, so its backslashes are doubled: \$ from there is
    // \\$ in the file, and a reader undoes the two layers in turn.
    QString out;
    for (QChar c : value) {
        if (c == '\\')
            out += QLatin1String("\\\\");
        else if (c == '\t')
            out += QLatin1String("\\t");
        else
            out += c;
    }
    return out;
}

// A desktop entry is read line by line, so a break inside a value would start a new line of the
// file.
bool HasLineBreak(const QString& s) {
    return s.contains('\n') || s.contains('\r');
}

// The icon of the entries written here, never a file that does not exist: the
// installed theme icon by name when the desktop can find it there, else a copy of
// the program's own icon in the program folder, else none.
QString IconPath() {
    // cleanPath folds the "..", so /usr/share/brisquill gives /usr/share. The result is compared
    // as text with the desktop's data folders below, which needs this plain form.
    const QString share = QDir::cleanPath(InstalledDataFolder() + QStringLiteral("/.."));
    const QString themed = share + QStringLiteral("/icons/hicolor/256x256/apps/brisquill.png");
    if (QFileInfo::exists(themed) &&
        QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation).contains(share))
        return QStringLiteral("brisquill");
    const QString copy = ProgramFile(QStringLiteral("DefaultIcon/brisquill.png"));
    if (!QFileInfo::exists(copy)) {
        QDir().mkpath(QFileInfo(copy).absolutePath());
        QFile::copy(QStringLiteral(":/icons/256/brisquill.png"), copy);
        // A file copied out of the Qt resources is read-only; this lets its owner change it later.
        QFile::setPermissions(copy, QFile::permissions(copy) | QFileDevice::WriteOwner);
    }
    // Looked up again because the copy may have failed.
    return QFileInfo::exists(copy) ? copy : QString();
}

QString IconLine() {
    const QString icon = IconPath();
    // Without an icon the key is left out altogether, not written empty.
    return icon.isEmpty() ? QString() : QStringLiteral("Icon=") + DesktopString(icon) + '\n';
}

bool WriteEntry(const QString& path, const QString& text, QString* error) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    const IoResult r = WriteFileAtomic(LocalFileName(path), text.toUtf8().toStdString());
    if (!r && error) *error = CreateErrorText(path, QString::fromLocal8Bit(r.error.c_str()));
    return r.ok;
}

} // namespace

QString ExtensionsListPath() {
    return ProgramFile(QStringLiteral("conf/extensions.lst"));
}
QString AssociationEntryPath() {
    return DataHome() + QStringLiteral("/applications/") + kAssociationEntryId;
}
QString MimeAppsListPath() {
    return ConfigHome() + QStringLiteral("/mimeapps.list");
}
QString ContextActionPath() {
    return DataHome() + QStringLiteral("/file-manager/actions/brisquill-qv.desktop");
}
QString ContextServiceMenuPath() {
    return DataHome() + QStringLiteral("/kio/servicemenus/brisquill-qv.desktop");
}

QString ExecLine() {
    const QString exe = ExecutablePath();
    QString line = QuoteArgument(exe);
    // Started from a desktop entry the program chooses its folder as it would by
    // itself; name the folder in use when it is another.
    const QString home = QDir(ProgramFolder()).absolutePath();
    if (home != DefaultProgramFolder()) line += QStringLiteral(" --home ") + QuoteArgument(home);
    // With another folder in use the result looks like "/opt/b/brisquill" --home "/srv/ed" %f. The
    // field code stays outside the quotes, as desktop entries don't allow it inside a quoted
    // argument.
    return line + QStringLiteral(" %f");
}

bool IsSafeExtension(const QString& extension) {
    // An empty extension passes this test; RegisterAsDefault answers it as an unknown type.
    return !extension.contains('/') && !extension.contains('\\') &&
           !extension.contains(QLatin1String("..")) && !HasLineBreak(extension);
}

bool WriteMaintoReg(QString* error) {
    const QString exec = ExecLine();
    // DesktopString leaves line breaks as they are, so a path with one has to be refused here.
    if (HasLineBreak(exec)) {
        if (error)
            *error = QStringLiteral("Путь программы содержит перевод строки: \"%1\"").arg(ExecutablePath());
        return false;
    }
    QString text = QStringLiteral("[Desktop Entry]\n"
                                  "Type=Application\n"
                                  "Name=Brisquill QV\n"
                                  "GenericName=Text Editor\n"
                                  "Comment=Brisquill QV text editor\n");
    text += QStringLiteral("Exec=") + DesktopString(exec) + '\n';
    text += IconLine();
    // NoDisplay keeps the entry out of the menus while it can still be used to open files.
    text += QStringLiteral("Terminal=false\nNoDisplay=true\nCategories=Utility;TextEditor;\n");
    return WriteEntry(AssociationEntryPath(), text, error);
}

bool RegisterAsDefault(const QString& extension, QString* error, bool* unknownType) {
    if (unknownType) *unknownType = false;
    if (!IsSafeExtension(extension)) {
        if (error) *error = QStringLiteral("Недопустимое расширение: \"%1\"").arg(extension);
        return false;
    }
    // The type of a file with that name ending; an extension typed without its full
    // stop names no type, as the shell would not use it either.
    QMimeDatabase db;
    // Just the name is matched, so no such file need exist: ".txt" is looked up as "file.txt". A
    // name without a match gives the database's default type, which counts as unknown below.
    const QMimeType type =
        db.mimeTypeForFile(QStringLiteral("file") + extension, QMimeDatabase::MatchExtension);
    if (!type.isValid() || type.isDefault() || extension.isEmpty() || !extension.startsWith('.')) {
        // Not a failure: a true result alone doesn't mean that something was registered, so
        // callers have to look at unknownType too.
        if (unknownType) *unknownType = true;
        return true;
    }
    const QString path = MimeAppsListPath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    IniFile ini(LocalFileName(path), IniQuoting::Verbatim);
    const std::string mime = type.name().toStdString();
    const std::string id = kAssociationEntryId;
    ini.WriteString("Default Applications", mime, id + ";");
    // Offered in "Open with" lists too, ahead of what was there.
    std::string added = ini.ReadString("Added Associations", mime);
    std::string rest;
    size_t from = 0;
    // Takes the list apart at the semicolons and drops empty items and this entry, so registering
    // again doesn't repeat it. From "a.desktop;brisquill-file.desktop;b.desktop" rest becomes
    // "a.desktop;b.desktop;", and the entry is put in front. A last item without a semicolon ends
    // with the text; from then steps past the size and the loop stops.
    while (from <= added.size()) {
        size_t semi = added.find(';', from);
        if (semi == std::string::npos) semi = added.size();
        const std::string item = added.substr(from, semi - from);
        if (!item.empty() && item != id) rest += item + ";";
        from = semi + 1;
    }
    ini.WriteString("Added Associations", mime, id + ";" + rest);
    const IoResult r = ini.UpdateFile();
    if (!r && error) *error = CreateErrorText(path, QString::fromLocal8Bit(r.error.c_str()));
    return r.ok;
}

bool IsInContextMenu() {
    return QFileInfo::exists(ContextActionPath());
}

bool IntegrateIt(bool flag) {
    if (!flag) {
        bool ok = true;
        // A file that isn't there counts as removed, and a failure on the first doesn't keep the
        // second from being tried.
        for (const QString& p : {ContextActionPath(), ContextServiceMenuPath()})
            if (QFileInfo::exists(p) && !QFile::remove(p)) ok = false;
        return ok;
    }
    const QString exec = ExecLine();
    if (HasLineBreak(exec)) return false;
    const QString name = QStringLiteral("Открыть в Brisquill QV");
    QString action = QStringLiteral("[Desktop Entry]\nType=Action\n");
    action += QStringLiteral("Name=") + name + '\n';
    action += IconLine();
    // The name in Profiles has to match the one in the profile's group header; Actions and its
    // group are paired the same way in the service menu.
    action += QStringLiteral("Profiles=open;\n\n[X-Action-Profile open]\nName=") + name + '\n';
    action += QStringLiteral("MimeTypes=all/allfiles;\nExec=") + DesktopString(exec) + '\n';
    QString service = QStringLiteral("[Desktop Entry]\nType=Service\nMimeType=all/allfiles;\n"
                                     "X-KDE-ServiceTypes=KonqPopupMenu/Plugin\nActions=openInBrisquill;\n\n"
                                     "[Desktop Action openInBrisquill]\n");
    service += QStringLiteral("Name=") + name + '\n';
    service += IconLine();
    service += QStringLiteral("Exec=") + DesktopString(exec) + '\n';
    // The service menu is tried even when this write fails; either failure makes the result false.
    bool ok = WriteEntry(ContextActionPath(), action, nullptr);
    if (WriteEntry(ContextServiceMenuPath(), service, nullptr)) {
        // KDE runs only service menus marked executable.
        QFile::setPermissions(ContextServiceMenuPath(), QFile::permissions(ContextServiceMenuPath()) |
                                                            QFileDevice::ExeOwner | QFileDevice::ExeUser);
    } else {
        ok = false;
    }
    return ok;
}

} // namespace bq

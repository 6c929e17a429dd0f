#pragma once
// Desktop integration on XDG desktops: the editor as the default application for
// chosen file extensions, and an "Открыть в Brisquill QV" action for every file in
// the file manager's context menu.
//
// Files written (nothing outside the user's XDG data and config folders):
// - $XDG_DATA_HOME/applications/brisquill-file.desktop: the editor's entry;
// - $XDG_CONFIG_HOME/mimeapps.list: [Default Applications] and [Added Associations]
//   point each extension's MIME type (from the shared MIME database) at that entry;
// - $XDG_DATA_HOME/file-manager/actions/brisquill-qv.desktop (file-manager actions)
//   and $XDG_DATA_HOME/kio/servicemenus/brisquill-qv.desktop (KDE): the context-menu action.
// The command line is the executable's path in double quotes, then the file.
#include <QString>
#include <QStringList>

namespace bq {

// conf/extensions.lst: one extension a line, CR LF.
QString ExtensionsListPath();

QString AssociationEntryPath(); // the desktop entry
QString MimeAppsListPath();
QString ContextActionPath();      // the file-manager action
QString ContextServiceMenuPath(); // the KDE service menu
inline constexpr const char* kAssociationEntryId = "brisquill-file.desktop";

// The Exec= value: the executable (and the program folder when it is not the
// executable's own) quoted as desktop entries require, then the file's field code.
QString ExecLine();

// Writes the editor's desktop entry. False with *error when it can't.
bool WriteMaintoReg(QString* error);
// Makes the entry the default for the extension's MIME type. False with *error
// when mimeapps.list can't be written; *unknownType when the extension has no
// known MIME type (nothing is written then).
bool RegisterAsDefault(const QString& extension, QString* error, bool* unknownType);
// Whether an extension may be used at all: no folder separators, no "..".
bool IsSafeExtension(const QString& extension);

bool IsInContextMenu();
// Adds the context-menu action when `flag` is set, removes it otherwise. False when
// a file could not be written or removed.
bool IntegrateIt(bool flag);

} // namespace bq

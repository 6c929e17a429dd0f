#pragma once
// The main window's own store (`FormStorage1`): section `TMainForm` of the INI
// file MainFormStorePath(), holding the window's position and state, the auto-save
// timer, the syntax choice, the main editor's gutter, font and colour, the
// completion popup's editor and the visibility of the toolbar and status bar.
#include <QString>

namespace bq {

class CommandHost;

// Restores what the store holds; missing or unreadable values change nothing.
void RestoreMainFormStorage(CommandHost& host);
// False with *error when the file can't be written (the old file stays).
bool WriteMainFormStorage(CommandHost& host, QString* error);

} // namespace bq

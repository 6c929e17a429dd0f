#pragma once
// The program folder: where Param.ini, the list files, conf/, Templates/ and the
// other files of the program live, and the data folder the program ships them in.
//
// Run from its build folder (or any writable folder that holds its data) the program
// keeps those files next to the executable. Installed, it keeps them in the user's
// data folder ($XDG_DATA_HOME/brisquill), filled on first start from the installed
// data without overwriting anything the user already has. `--home DIR` or the
// BRISQUILL_HOME variable name another folder and win over both.
#include <QString>

namespace bq {

struct ProgramFolderChoice {
    QString folder;   // the program folder, absolute, without a trailing slash
    QString seedFrom; // the installed data to fill it from; empty when nothing is copied
};

// The decision alone, from its inputs, so it can be tested without a process:
// `homeOption` (--home), `homeVariable` (BRISQUILL_HOME), the executable's folder,
// the installed data folder and the user's data folder ($XDG_DATA_HOME).
ProgramFolderChoice ChooseProgramFolder(const QString& homeOption, const QString& homeVariable,
                                        const QString& executableFolder, const QString& installedData,
                                        const QString& userDataHome);

// True when `dir` holds the program's data files and the user may write there.
bool HoldsWritableProgramData(const QString& dir);

// Copies every file of `from` that `to` lacks (help pages excepted: they are read
// where they were installed). Files the user already has are never overwritten.
// Runs once per program version; the stamp file remembers which.
// The plugins shipped apart from the data (`plugins`, installed under lib/) go to
// the folder's Plugins/ the same way. Returns false when a file could not be copied.
bool SeedProgramFolder(const QString& from, const QString& to, const QString& plugins = {});

// Decides the folder once at start-up (call before any window is created).
// `homeOption` is the value of --home, empty when not given.
void InitProgramFolder(const QString& homeOption);
void SetProgramFolder(const QString& dir); // tests
// The folder path with a trailing slash.
QString ProgramFolder();
// ProgramFolder() + relative name ("Param.ini", "conf/Plugins.ini").
QString ProgramFile(const QString& relative);
// The folder the program would choose with neither --home nor BRISQUILL_HOME,
// without a trailing slash (a launcher needs --home only when the folder differs).
QString DefaultProgramFolder();

// Where the shipped data is read from: the executable's folder when it holds the
// data (a build folder), else the installed data folder (<prefix>/share/brisquill).
// With a trailing slash.
QString ProgramDataFolder();
// The installed data folder computed from the executable's place, whether or not it exists.
QString InstalledDataFolder();
// The shipped plugins of an installed program (<prefix>/lib/brisquill/Plugins).
QString InstalledPluginFolder();
// A helper program of the editor's (the plugin runner): next to the executable in a
// build folder, in <prefix>/libexec/brisquill when installed.
QString HelperProgram(const QString& name);

} // namespace bq

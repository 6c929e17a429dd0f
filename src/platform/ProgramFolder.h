#pragma once
// The program folder: where Param.ini, the list files, conf/, Templates/ and the
// other files of the program live. It is the executable's folder unless
// `--home DIR` or the BRISQUILL_HOME variable names another.
#include <QString>

namespace bq {

// Decides the folder once at start-up (call before any window is created).
// `homeOption` is the value of --home, empty when not given.
void InitProgramFolder(const QString& homeOption);
void SetProgramFolder(const QString& dir); // tests
// The folder path with a trailing slash.
QString ProgramFolder();
// ProgramFolder() + relative name ("Param.ini", "conf/Plugins.ini").
QString ProgramFile(const QString& relative);

} // namespace bq

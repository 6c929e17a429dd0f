#pragma once
// Program start: the thirteen windows, created once in a fixed order.
#include <QStringList>

namespace bq {

// Creates every window (main window first); `arguments` are the command-line
// arguments after the options (the first names a file to open).
void CreateWindows(const QStringList& arguments);
// Destroys them in reverse order (the program's end; tests between cases).
void DestroyWindows();

// The editor's main(): options, program folder, windows, event loop.
int RunBrisquill(int argc, char** argv);

} // namespace bq

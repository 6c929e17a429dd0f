#pragma once
// Program start: the thirteen windows, created once in a fixed order.
#include <QStringList>
#include <functional>

class QCoreApplication;
class QIcon;
class QTranslator;

namespace bq {

class CommandHost;

// Creates every window (main window first) and installs the command modules;
// `subscribe`, when given, is one more module installed after them (tests use
// it for stand-in subscribers). Then opens the file named first in `arguments`
// (the command-line arguments after the options).
void CreateWindows(const QStringList& arguments, const std::function<void(CommandHost&)>& subscribe = {});
// Destroys them in reverse order (the program's end; tests between cases).
void DestroyWindows();

// Loads Qt's own Russian translations for the standard dialogs and buttons.
// Returns the installed translator, or null when none was found.
QTranslator* InstallQtTranslations(QCoreApplication& app);

// The command-line parser decodes arguments as UTF-8 and loses the bytes of a file
// name that is not; this takes each of `files` (the parser's file arguments) again
// from the argument of `argv` it came from, bytes kept (see platform/FileNames.h).
QStringList RawFileArguments(const QStringList& files, int argc, char** argv);

// The program's icon (every size it ships) on every window, and the desktop
// entry name the window system matches windows to their launcher with.
QIcon ApplicationIcon();
void SetDesktopIdentity();

// The editor's main(): options, program folder, windows, event loop.
int RunBrisquill(int argc, char** argv);

} // namespace bq

#pragma once
// The one place that knows every subsystem: it creates the program's windows
// after the main window, in the fixed order, and connects each subsystem's
// command handlers through the command seam.
namespace bq {

class CommandHost;

// Creates the twelve windows that follow the main window.
void CreateSubsystemWindows(CommandHost& host);
// Forgets them (they are children of the main window and go with it).
void ForgetSubsystemWindows();
// Connects the command handlers of every subsystem to the main window's items.
void InstallCommandModules(CommandHost& host);

} // namespace bq

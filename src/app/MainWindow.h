#pragma once
// The main window's life, for start-up: created first, shown once every module
// is in, deleted last. Everything else reaches the window through CommandHost.
namespace bq {

class CommandHost;

CommandHost& CreateMainWindow();
void ShowMainWindow();
void DeleteMainWindow();

} // namespace bq

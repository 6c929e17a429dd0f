#pragma once
namespace bq {
class TMainForm;
// Connects the command handlers of every subsystem to the main window's menu items.
void InstallCommandModules(TMainForm* form);
} // namespace bq

#pragma once
// Where the per-user settings live. The registry's current-user key and the main
// window's store in the Windows folder become INI files in the user's config folder
// ($XDG_CONFIG_HOME/<application>, normally ~/.config/brisquill).
#include <QString>

namespace bq {

// The user's config folder for the program, created when missing.
QString UserConfigDir();
// Stands in for HKEY_CURRENT_USER\Software\<executable name>: "<exe name>-registry.ini"
// in UserConfigDir(), one section per subkey (the options window uses `TOptionsForm`),
// the registry's value names as keys.
QString RegistryStorePath();
// The main window's own store: "<exe name>.INI" in UserConfigDir(), section `TMainForm`.
QString MainFormStorePath();

} // namespace bq

#pragma once
// The file named on the command line is read once the main window is shown and
// painted (CreateWindows arranges it); until then this is true.
namespace bq {

bool CommandLineFilePending();

} // namespace bq

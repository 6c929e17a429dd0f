#pragma once
// brisquill-tool's own texts: the help (in English, or in Russian where the
// locale asks for it), the version, and the words shell completion offers.
#include "cli/Tool.h"

#include <ostream>
#include <string>
#include <vector>

namespace bq::cli {

// True when LC_ALL, LC_MESSAGES or LANG (the first one set) names Russian.
bool RussianLocale();

// The Russian summary of a command, or null where there is none.
const char* RussianSummary(const std::string& name);

void PrintHelp(std::ostream& out, bool russian);
void PrintCommandHelp(std::ostream& out, const Command& c, bool russian);
void PrintVersion(std::ostream& out);

// The candidates for the last of `words` (what follows the tool's name on the
// command line, the last one possibly empty), one per line: commands, options, the
// alternatives and placeholders of the command's synopsis; "@file" where a file
// name goes.
std::vector<std::string> CompletionWords(const std::vector<std::string>& words);

} // namespace bq::cli

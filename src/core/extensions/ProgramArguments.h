#pragma once
// The parameter text of an external program split into arguments, the way programs
// built with the Microsoft C runtime split their command line, so that a selection
// passed as "parameters" reaches the program as it would have there. Nothing goes
// through a shell: ';', '$', '~', '*' and the like are ordinary characters.
//
// - Arguments are separated by runs of blanks and tabs outside double quotes; line
//   breaks are ordinary characters.
// - A double quote starts or ends a quoted part; inside one, "" is a literal quote.
// - 2n backslashes before a quote give n backslashes and the quote acts as above;
//   2n+1 backslashes before a quote give n backslashes and a literal quote.
//   Backslashes not followed by a quote are literal.
// - The text ends at its first zero byte, as a command line does.
#include <string>
#include <string_view>
#include <vector>

namespace bq {

// Works on bytes; any ASCII-compatible encoding.
std::vector<std::string> SplitCommandLine(std::string_view text);

// The selected text (Windows-1251) as arguments in UTF-8, ready for the program.
std::vector<std::string> ProgramArgumentsFromSelection(std::string_view cp1251);

} // namespace bq

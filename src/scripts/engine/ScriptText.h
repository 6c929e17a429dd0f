#pragma once
// Texts crossing between a script (JavaScript strings, "\n" between lines) and
// the program's text functions (Windows-1251 bytes, CR LF between lines).
#include <QString>
#include <stdexcept>
#include <string>
#include <string_view>

namespace bq {

// Something a script asked for that cannot be done; its message reaches the
// script as an Error it may catch, or the user with the script's line.
struct ScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Windows-1251 bytes as a script string: CR LF and a lone CR become "\n".
QString ScriptString(std::string_view cp1251);
// A script string as Windows-1251 bytes, every line break (CR LF, CR, LF) made
// CR LF. A character Windows-1251 has no byte for is a ScriptError naming it.
std::string ProgramText(const QString& s);

} // namespace bq

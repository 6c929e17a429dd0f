#pragma once
// File dialog filters written the Windows way ("Text|*.txt;*.htm|All files (*.*)|*.*")
// turned into name filters for a Linux file dialog ("Text (*.txt *.htm)", "All files (*)").
//
// On Linux a name need not have a dot, so "*.*" becomes "*" (it would hide "README").
// Windows matches patterns without regard to case; Qt's own file dialog does too as long
// as QDir::CaseSensitive stays off, so AsWritten suits it. AnyCase spells each Latin
// letter both ways ("*.[tT][xX][tT]") for a dialog that matches case-sensitively; don't
// use it for a save dialog, which takes the pattern's suffix for the typed name.
//
// The texts are bytes in any ASCII-compatible encoding (UTF-8 from the GUI is fine).
#include <string>
#include <string_view>
#include <vector>

namespace bq {

enum class PatternCase { AsWritten, AnyCase };

struct NameFilter {
    std::string description; // without a trailing "(*.txt)" of its own
    std::vector<std::string> patterns;
};

// The filter's pairs in order. Blanks around patterns go; a blank inside one becomes
// "?" (the Linux dialog separates patterns by blanks); "[" is escaped as "[[]"; repeated
// and empty patterns go; a pair left without patterns, and a description without a
// pattern part, are dropped.
std::vector<NameFilter> ParseDialogFilter(std::string_view filter,
                                          PatternCase patternCase = PatternCase::AsWritten);

// "Description (*.a *.b)": the form Qt's setNameFilters takes.
std::string QtNameFilter(const NameFilter& filter);
std::vector<std::string> QtNameFilters(std::string_view filter,
                                       PatternCase patternCase = PatternCase::AsWritten);

} // namespace bq

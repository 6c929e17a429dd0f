#pragma once
// conf/Plugins.ini and conf/Programs.ini: the registered plugin libraries and external
// programs, each a file path and a caption, in menu order.
//
//   [PLUGINS]  Count, Plugin1File, Plugin1Name, Plugin2File, ...
//   [PROGRAMS] Count, Program1File, Program1Name, Program2File, ...
//
// Writing puts `Count` first and then each row's two keys; keys numbered above a
// smaller new `Count` stay in the file and are ignored when reading. A value is
// written as given unless reading would change it (quotes around it, blanks at an
// end): then it goes inside one more pair of double quotes, which the Windows profile
// functions drop too, so a caption like 'Tool' or a path ending in a blank reads back
// as it was. Paths are in the file system's encoding, captions in Windows-1251.
#include "core/formats/FileIO.h"
#include "core/formats/IniFile.h"

#include <string>
#include <string_view>
#include <vector>

namespace bq {

struct RegisteredFile {
    std::string file;
    std::string name;
    bool operator==(const RegisteredFile&) const = default;
};

enum class ExtensionList { Plugins, Programs };

// The rows; none when the file is missing or unreadable.
std::vector<RegisteredFile> ReadRegisteredFiles(const std::string& iniPath, ExtensionList list);
// Rewrites the list, creating the file's folder when needed. Refused, with nothing
// changed, when a path or caption holds a line break or when the existing file could
// not be read.
IoResult WriteRegisteredFiles(const std::string& iniPath, ExtensionList list,
                              const std::vector<RegisteredFile>& rows);

// The same on an INI file already open (or held in memory); the write changes only
// the object, and is refused, nothing changed, for a line break as above.
std::vector<RegisteredFile> ReadRegisteredFiles(const IniFile& ini, ExtensionList list);
bool WriteRegisteredFiles(IniFile& ini, ExtensionList list, const std::vector<RegisteredFile>& rows);

// The stored path as a full path: a relative one (as the shipped conf/Plugins.ini
// gives for the program's own plugins) is taken from the program folder.
std::string ResolveRegisteredPath(std::string_view programFolder, std::string_view stored);

} // namespace bq

#pragma once
// Reading and rewriting one numbered path list of a list file, shared by the
// recent-files and favorites lists.
#include "core/formats/FileIO.h"
#include "core/formats/IniFile.h"
#include "core/formats/ListFile.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace bq::detail {

// The list's non-empty entries, at most `limit` of them.
std::vector<std::string> ReadPaths(const IniFile& ini, const ListLayout& layout, size_t limit);

// Opens the file, lets `change` alter it and writes it back. A file that exists but
// can't be read is left alone; a refused write (reported by `change` returning false)
// leaves the file as it was.
IoResult ChangeListFile(const std::string& file, const std::function<bool(IniFile&)>& change);

} // namespace bq::detail

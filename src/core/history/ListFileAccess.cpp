/*
 * Reads a numbered list as plain paths, and runs each edit of a list file as one sequence of load,
 * change and write that stops at the first failure.
 */
#include "core/history/ListFileAccess.h"

#include <algorithm>

namespace bq::detail {

std::vector<std::string> ReadPaths(const IniFile& ini, const ListLayout& layout, size_t limit) {
    std::vector<std::string> paths = ReadNumberedList(ini, layout);
    // Blanks go before the cut, so holes do not use up places under the limit.
    std::erase(paths, std::string());
    if (paths.size() > limit) paths.resize(limit);
    return paths;
}

IoResult ChangeListFile(const std::string& file, const std::function<bool(IniFile&)>& change) {
    IniFile ini(file, IniQuoting::Preserve);
    if (!ini.LoadError().empty())
        return IoResult{false,
                        "the file could not be read (" + ini.LoadError() + "), so it is not overwritten"};
    if (!change(ini)) return IoResult{false, ini.LastError()};
    return ini.UpdateFile();
}

} // namespace bq::detail

/*
 * Keeps the recent files in one section of a list file, with that file as the only lasting state.
 * Entries reads and cuts the list, while Add and Clear edit the loaded file inside
 * detail::ChangeListFile, which handles the reading and the writing back.
 */
#include "core/history/HistoryList.h"

#include "core/history/ListFileAccess.h"
#include "core/history/PathList.h"

#include <cstdint>

namespace bq {

std::vector<std::string> HistoryList::Entries() const {
    return detail::ReadPaths(IniFile(file_), lists::History(), kHistoryLimit);
}

IoResult HistoryList::Add(std::string_view path) const {
    // Without this check AbsolutePath would turn an empty path into the current folder.
    if (path.empty()) return IoResult{false, "no file name"};
    const std::string absolute = AbsolutePath(path);
    return detail::ChangeListFile(file_, [&](IniFile& ini) {
        const ListLayout layout = lists::History();
        // Every entry is read, so the first equal one goes even beyond the limit.
        auto entries = detail::ReadPaths(ini, layout, SIZE_MAX);
        return WriteNumberedList(ini, layout, PutOnTop(std::move(entries), absolute, kHistoryLimit));
    });
}

IoResult HistoryList::Clear() const {
    return detail::ChangeListFile(file_, [](IniFile& ini) {
        ini.EraseSection(lists::History().section);
        return true;
    });
}

} // namespace bq

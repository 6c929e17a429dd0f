#pragma once
// History.lst, the recent-files list: [History] Count, File1..FileN, the most recent
// first. The file is read for every question and rewritten whole for every change;
// nothing is kept in memory between calls.
#include "core/formats/FileIO.h"

#include <string>
#include <string_view>
#include <vector>

namespace bq {

class HistoryList {
public:
    // `listFile`: the full path of History.lst in the program folder.
    explicit HistoryList(std::string listFile) : file_(std::move(listFile)) {}

    // The recent files, most recent first, at most kHistoryLimit of them. Empty entries
    // (holes in a hand-edited file) are skipped; a missing or unreadable file is empty.
    std::vector<std::string> Entries() const;

    // Puts the file at the top (made absolute first); an equal entry further down goes.
    // Fails without touching the file when the file exists but could not be read, or
    // when the path can't be stored (it holds a line break); `error` says why.
    IoResult Add(std::string_view path) const;

    // Removes the [History] section.
    IoResult Clear() const;

    const std::string& FileName() const { return file_; }

private:
    std::string file_;
};

} // namespace bq

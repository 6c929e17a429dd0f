/*
 * Moves a path to the front of a bounded list and makes paths absolute by working on their text,
 * without checking that they exist.
 */
#include "core/history/PathList.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace bq {

std::vector<std::string> PutOnTop(std::vector<std::string> list, const std::string& path, size_t limit) {
    auto same = std::find(list.begin(), list.end(), path);
    if (same != list.end()) list.erase(same);
    list.insert(list.begin(), path);
    if (list.size() > limit) list.resize(limit);
    return list;
}

std::string AbsolutePath(std::string_view path, std::string_view base) {
    std::string joined;
    if (path.empty() || path.front() != '/') {
        joined.assign(base);
        joined += '/';
    }
    joined += path;

    // With the base "/home/u", "./a//b/../c" becomes "/home/u/a/b/../c".
    std::string out = "/";
    size_t i = 0;
    while (i < joined.size()) {
        size_t end = joined.find('/', i);
        if (end == std::string::npos) end = joined.size();
        std::string_view part(joined.data() + i, end - i);
        if (!part.empty() && part != ".") {
            // The result already starts with a slash, so the first part adds none, and a path of
            // only slashes and dots stays "/".
            if (out.back() != '/') out += '/';
            out += part;
        }
        i = end + 1;
    }
    return out;
}

std::string AbsolutePath(std::string_view path) {
    std::error_code ec;
    std::string base = std::filesystem::current_path(ec).string();
    if (ec) base = "/";
    return AbsolutePath(path, base);
}

} // namespace bq

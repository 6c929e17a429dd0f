#pragma once
// The list operations shared by the recent-files and favorites lists.
//
// Paths are byte strings exactly as the file system spells them; two paths are the
// same entry only when their bytes are equal (on Linux, "a.txt" and "A.TXT" are two
// files).
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace bq {

inline constexpr size_t kHistoryLimit = 10;
inline constexpr size_t kFavoritesLimit = 50;

// `path` at the top of `list`: the first entry equal to it (if any) is removed, the
// path inserted before everything, and the list cut to `limit` entries.
std::vector<std::string> PutOnTop(std::vector<std::string> list, const std::string& path, size_t limit);

// `path` made absolute against `base` (a folder): a relative path is appended to it,
// "." components and repeated slashes are dropped. ".." is kept, because resolving it
// without the file system is wrong when a component is a symbolic link.
std::string AbsolutePath(std::string_view path, std::string_view base);
// The same against the process's current folder.
std::string AbsolutePath(std::string_view path);

} // namespace bq

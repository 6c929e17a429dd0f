#pragma once
// Whole-file reading and crash-safe writing of byte strings.
#include <string>
#include <string_view>

namespace bq {

struct IoResult {
    bool ok = true;
    std::string error; // a readable reason when !ok, e.g. "No such file or directory"
    explicit operator bool() const { return ok; }
};

// Reads the whole file. A directory or an unreadable file is an error.
IoResult ReadFileBytes(const std::string& path, std::string& out);

// Writes the bytes so that the previous file survives any failure: the data goes
// to a temporary file beside the target, is flushed, and replaces the target in
// one rename. The target's permissions are kept; a symlink is followed, so the
// file it points at is replaced and the link stays.
IoResult WriteFileAtomic(const std::string& path, std::string_view bytes);

bool FileExists(const std::string& path); // an existing regular file (or a link to one)

} // namespace bq

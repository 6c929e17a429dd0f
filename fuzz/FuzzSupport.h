#pragma once
// What the fuzz targets share: a broken invariant stops the run with a readable line
// (libFuzzer then keeps the input), a scratch file for the parsers that read from disk,
// and the input split into lines to serve as names and values.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

#define FUZZ_CHECK(cond) ((cond) ? (void)0 : ::fuzz::Fail(#cond, __FILE__, __LINE__))

namespace fuzz {

[[noreturn]] inline void Fail(const char* what, const char* file, int line) {
    std::fprintf(stderr, "\n==== invariant broken: %s (%s:%d)\n", what, file, line);
    std::abort();
}

// A folder of this process's own, so atomic writes (temporary file + rename) have a
// place beside the target; RAM-backed when the machine has /dev/shm, removed at exit.
inline const std::filesystem::path& ScratchDir() {
    static const std::filesystem::path dir = [] {
        std::error_code ec;
        std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                         ? std::filesystem::path("/dev/shm")
                                         : std::filesystem::temp_directory_path();
        std::string pattern = (base / "brisquill-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            std::perror("mkdtemp");
            std::abort();
        }
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(ScratchDir(), ignored);
        });
        return std::filesystem::path(pattern);
    }();
    return dir;
}

// Replaces the scratch file's contents by `bytes` and gives its path.
inline std::string WriteScratch(std::string_view bytes, const char* name = "input.ini") {
    const std::string path = (ScratchDir() / name).string();
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size() || std::fclose(f) != 0) {
        std::perror(path.c_str());
        std::abort();
    }
    return path;
}

inline std::string ReadScratch(const std::string& path) {
    std::string out;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return out;
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;)
        out.append(buf, n);
    std::fclose(f);
    return out;
}

// The input cut at LF only, so a piece may still hold a CR: names and values for the
// writes, some of which must then be refused.
inline std::vector<std::string> Pieces(std::string_view data, std::size_t most) {
    std::vector<std::string> out;
    while (out.size() < most && !data.empty()) {
        const std::size_t lf = data.find('\n');
        out.emplace_back(data.substr(0, lf));
        if (lf == std::string_view::npos) break;
        data.remove_prefix(lf + 1);
    }
    return out;
}

} // namespace fuzz

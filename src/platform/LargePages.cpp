/*
 * Restarts the process once so that glibc starts up with a changed tunable. The first pass stores
 * the caller's value in kBefore, sets the new one and calls execv; the second finds kBefore, which
 * also stops a further restart, and puts the environment back.
 */
#include "platform/LargePages.h"

#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

namespace bq {

namespace {

constexpr const char* kTunables = "GLIBC_TUNABLES";
constexpr const char* kHugePages = "glibc.malloc.hugetlb=1";
// Set across the restart: "=" followed by the caller's GLIBC_TUNABLES, or "" when it
// had none.
constexpr const char* kBefore = "BRISQUILL_TUNABLES_BEFORE";

bool KernelGivesHugePagesOnRequest() {
    std::ifstream in("/sys/kernel/mm/transparent_hugepage/enabled");
    std::string modes;
    std::getline(in, modes);
    // The kernel brackets the mode in force, as in "always [madvise] never"; an unreadable file
    // leaves `modes` empty and gives false.
    return modes.find("[madvise]") != std::string::npos;
}

void PutBack(const char* before) {
    if (before[0] == '=') setenv(kTunables, before + 1, 1);
    else unsetenv(kTunables);
    unsetenv(kBefore);
}

} // namespace

void StartWithLargePages(char** argv) {
    if (const char* before = std::getenv(kBefore)) {
        // Copied first, because PutBack changes the environment that `before` points into.
        const std::string saved = before;
        PutBack(saved.c_str());
        return;
    }
    const char* tunables = std::getenv(kTunables);
    const std::string current = tunables ? tunables : "";
    if (current.find("glibc.malloc.hugetlb") != std::string::npos || !KernelGivesHugePagesOnRequest()) return;

    const std::string saved = tunables ? "=" + current : std::string();
    setenv(kBefore, saved.c_str(), 1);
    setenv(kTunables, (current.empty() ? std::string(kHugePages) : current + ":" + kHugePages).c_str(), 1);
    execv("/proc/self/exe", argv);
    PutBack(saved.c_str()); // could not start over: go on as we are
}

} // namespace bq

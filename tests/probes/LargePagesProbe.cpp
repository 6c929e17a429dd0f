// Starts as the editor starts and prints what it then sees: GLIBC_TUNABLES as the
// program's environment holds it, the restart marker, and whether a large buffer it
// allocates and fills is held in huge pages.
#include "platform/LargePages.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>

namespace {

long AnonHugePagesKb() {
    std::ifstream in("/proc/self/smaps_rollup");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("AnonHugePages:", 0) == 0) return std::strtol(line.c_str() + 14, nullptr, 10);
    return 0;
}

} // namespace

int main(int, char** argv) {
    bq::StartWithLargePages(argv);
    const std::size_t size = 64u << 20;
    const std::unique_ptr<char[]> buffer(new char[size]);
    std::memset(buffer.get(), 1, size);
    const char* now = std::getenv("GLIBC_TUNABLES");
    std::printf("now=%s\nmarker=%s\nhuge=%s\n", now ? now : "(unset)",
                std::getenv("BRISQUILL_TUNABLES_BEFORE") ? "set" : "(unset)",
                AnonHugePagesKb() > 0 ? "yes" : "no");
    return buffer[size / 2] == 1 ? 0 : 1;
}

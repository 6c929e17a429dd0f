// The editor starts over once with glibc's huge-page tunable; the restarted program
// must run with it and still hand its children the caller's environment.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <string>

namespace {

bool KernelGivesHugePagesOnRequest() {
    std::ifstream in("/sys/kernel/mm/transparent_hugepage/enabled");
    std::string modes;
    std::getline(in, modes);
    return modes.find("[madvise]") != std::string::npos;
}

std::string RunProbe(const std::string& environment) {
    const std::string command = "env -u GLIBC_TUNABLES -u BRISQUILL_TUNABLES_BEFORE " + environment + " " +
                                LARGE_PAGES_PROBE;
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return out;
    std::array<char, 256> buffer{};
    while (fgets(buffer.data(), buffer.size(), pipe))
        out += buffer.data();
    pclose(pipe);
    return out;
}

TEST(LargePagesTest, StartsOverWithHugePagesAndPutsTheCallersTunablesBack) {
    if (!KernelGivesHugePagesOnRequest())
        GTEST_SKIP() << "this kernel does not give transparent huge pages on request: no restart to test";
    struct Case {
        const char* environment;
        const char* expected;
    } cases[] = {
        {"", "now=(unset)\nmarker=(unset)\nhuge=yes\n"},
        {"GLIBC_TUNABLES=glibc.malloc.mmap_threshold=100000",
         "now=glibc.malloc.mmap_threshold=100000\nmarker=(unset)\nhuge=yes\n"},
        {"GLIBC_TUNABLES=", "now=\nmarker=(unset)\nhuge=yes\n"},
        // The user's own choice is kept, and nothing starts over.
        {"GLIBC_TUNABLES=glibc.malloc.hugetlb=0", "now=glibc.malloc.hugetlb=0\nmarker=(unset)\nhuge=no\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.environment);
        EXPECT_EQ(RunProbe(c.environment), c.expected);
    }
}

} // namespace

#pragma once
// Starting a child process without a shell, reporting whether it really started.
#include <string>
#include <sys/types.h>
#include <vector>

namespace bq {

struct SpawnOptions {
    int standardInput = -1;       // becomes the child's fd 0 when >= 0
    bool ownProcessGroup = false; // so the whole group can be stopped at once
    bool ownSession = false;      // detached from the editor's terminal
};

struct SpawnResult {
    pid_t pid = -1;
    int error = 0;      // errno of the failure; 0 when started
    std::string reason; // readable text of `error`
    explicit operator bool() const { return pid > 0; }
};

// Runs `program` (a path; a bare name is looked up in PATH) with `args` as argv[1..].
// The child starts with default signal handling and no blocked signals. A program
// that cannot be executed (missing, not executable, wrong format) is a failure here,
// not a child that exits at once.
SpawnResult SpawnProcess(const std::string& program, const std::vector<std::string>& args,
                         const SpawnOptions& options = {});

} // namespace bq

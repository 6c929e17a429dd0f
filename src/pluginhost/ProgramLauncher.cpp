/*
 * Starts a program in a session of its own and collects its exit status, either on the calling
 * thread or on a detached one. A started pid must be waited for once, because its number may be
 * reused after that.
 */
#include "pluginhost/ProgramLauncher.h"

#include "pluginhost/SpawnProcess.h"

#include <cerrno>
#include <sys/wait.h>
#include <thread>

namespace bq {

ProgramStart StartProgram(const std::string& program, const std::vector<std::string>& arguments) {
    ProgramStart start;
    if (program.empty()) {
        start.error = "no program given";
        return start;
    }
    SpawnOptions options;
    options.ownSession = true;
    const SpawnResult r = SpawnProcess(program, arguments, options);
    if (!r) {
        start.error = r.reason;
        return start;
    }
    start.ok = true;
    start.pid = r.pid;
    return start;
}

int WaitForProgram(pid_t pid) {
    int status = 0;
    // Only an interrupting signal repeats the wait; another error leaves status at 0.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

void LetProgramRun(pid_t pid) {
    // Reaped when it ends, so it never lingers as a zombie of the editor.
    std::thread([pid] { WaitForProgram(pid); }).detach();
}

} // namespace bq

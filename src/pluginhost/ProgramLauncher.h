#pragma once
// Starting a registered external program with its arguments, detached from the
// editor: it runs on its own and the editor does not wait for it. A program that
// cannot be started is reported, never taken for a success.
#include <string>
#include <sys/types.h>
#include <vector>

namespace bq {

struct ProgramStart {
    bool ok = false;
    pid_t pid = -1;
    std::string error; // why it could not be started (the system's text)
};

// Starts `program` with `arguments` (argv[1..], no shell involved) in a session of
// its own. Call either WaitForProgram or LetProgramRun with the pid afterwards.
ProgramStart StartProgram(const std::string& program, const std::vector<std::string>& arguments);
// Waits for the program to end: its wait status.
int WaitForProgram(pid_t pid);
// Leaves the program running; it is reaped in the background when it ends.
void LetProgramRun(pid_t pid);

} // namespace bq

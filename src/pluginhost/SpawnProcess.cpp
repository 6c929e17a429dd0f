/*
 * Builds the argument list, descriptor actions and attributes for posix_spawn and turns its return
 * code into a SpawnResult. The caller owns the started child and has to reap it.
 */
#include "pluginhost/SpawnProcess.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <spawn.h>

extern char** environ;

namespace bq {

SpawnResult SpawnProcess(const std::string& program, const std::vector<std::string>& args,
                         const SpawnOptions& options) {
    SpawnResult result;
    std::vector<char*> argv;
    // The pointers refer to the caller's strings, which outlive the call, so nothing is copied.
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attr;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attr);
    // The copy on fd 0 is not close-on-exec, unlike a source opened that way.
    if (options.standardInput >= 0) posix_spawn_file_actions_adddup2(&actions, options.standardInput, 0);
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    // Blocked and ignored signals would otherwise be inherited through exec.
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &all);
    short flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
    if (options.ownProcessGroup) {
        flags |= POSIX_SPAWN_SETPGROUP;
        // Group 0 means a new group numbered like the child's pid, so kill(-pid) reaches it.
        posix_spawnattr_setpgroup(&attr, 0);
    }
#ifdef POSIX_SPAWN_SETSID
    if (options.ownSession) flags |= POSIX_SPAWN_SETSID;
#endif
    posix_spawnattr_setflags(&attr, flags);

    pid_t pid = -1;
    const bool bare = program.find('/') == std::string::npos;
    // glibc returns the exec failure of the child here, so "cannot start" is never lost.
    const int rc = bare ? posix_spawnp(&pid, program.c_str(), &actions, &attr, argv.data(), environ)
                        : posix_spawn(&pid, program.c_str(), &actions, &attr, argv.data(), environ);
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&actions);
    // The spawn functions return the error number itself instead of setting errno.
    if (rc != 0) {
        result.error = rc;
        result.reason = std::strerror(rc);
        return result;
    }
    result.pid = pid;
    return result;
}

} // namespace bq

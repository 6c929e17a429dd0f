#pragma once
// One brisquill-plugin-runner process holding one plugin library, for the length of
// one operation (a menu check, a caption, a click, "О плагине..."). Ending the session
// unloads the library: the runner is asked to quit, and killed when it does not.
#include "pluginhost/RunnerProtocol.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace bq {

// How long to wait for a plugin, and how the user stops one.
struct PluginWait {
    // Asked about every `pollMs` while the plugin works - during a long call, and
    // between the calls of a line-by-line run; returning false stops the plugin (its
    // process is killed). Empty: wait without asking.
    std::function<bool()> keepWaiting;
    int pollMs = 100;
    // The whole session's limit in milliseconds, checked as above; 0 means none.
    int timeoutMs = 0;
};

enum class PluginFailure {
    None,
    RunnerNotStarted, // the helper program could not be started
    LoadFailed,       // the library did not load
    NotExported,      // the export asked for is missing
    Crashed,          // the plugin's process ended without answering
    Stopped,          // stopped by the user
    TimedOut,         // no answer within the time limit
    BadReply,         // the plugin returned something unusable (a damaged string)
};

struct PluginError {
    PluginFailure failure = PluginFailure::None;
    std::string detail; // what the system or the runner said; may be empty
};

class RunnerSession {
public:
    RunnerSession(std::string runnerPath, std::string libraryPath, PluginWait wait);
    ~RunnerSession(); // kills the runner if it is still there
    RunnerSession(const RunnerSession&) = delete;
    RunnerSession& operator=(const RunnerSession&) = delete;

    // Starts the runner and waits for it to load the library.
    bool Start();
    // The exports found (runner::Export bits); valid after Start().
    std::uint32_t Exports() const { return exports_; }
    bool Has(std::uint32_t exportBit) const { return (exports_ & exportBit) != 0; }

    bool Caption(std::string& caption);
    bool Init(std::uint64_t applicationWindow, std::uint64_t mainWindow);
    // EditText, EditLine or ParseEx: the input, and the plugin's result.
    bool Edit(runner::Tag op, std::string_view input, std::string& result);
    bool Parse(std::string_view input);
    // About, and what it printed on its standard output (Windows-1251 text).
    bool About(std::string* printed = nullptr);

    // Asks the runner to unload the library and end; false when it fails doing so.
    bool Finish();

    const PluginError& Error() const { return error_; }

private:
    bool Request(runner::Tag op, std::string_view payload, runner::Tag& reply, std::string& answer);
    bool WaitReady(int fd, short events);
    // Between requests: whether the user still wants the plugin and time is left.
    bool StillWanted();
    bool Fail(PluginFailure f, std::string detail = {});
    // After the socket closed: the runner's exit status as a failure.
    bool FailEnded();
    void Kill();
    int Reap(int graceMs); // exit status; kills after graceMs

    std::string runnerPath_, libraryPath_;
    PluginWait wait_;
    std::chrono::steady_clock::time_point deadline_;
    std::chrono::steady_clock::time_point lastAsked_;
    int sock_ = -1;
    pid_t pid_ = -1;
    std::uint32_t exports_ = 0;
    PluginError error_;
    PluginFailure gaveUpAs_ = PluginFailure::None;
};

// "Segmentation fault" and the like for a wait status, in Russian.
std::string DescribeExitStatus(int status);

} // namespace bq

/*
 * Runs one helper process over a socket pair and turns whatever can happen to it into a
 * PluginError. Start spawns it and reads its first message; after that each call goes through
 * Request, which sends, waits, receives and checks that the reply fits. WaitReady and StillWanted
 * share the deadline and the time of the last question to the user, and leave the reason for
 * giving up in gaveUpAs_. A pid_ of -1 means there is no process left to signal or reap, so later
 * requests fail at once.
 */
#include "pluginhost/RunnerSession.h"

#include "pluginhost/SpawnProcess.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>
#include <unistd.h>

namespace bq {

using namespace runner;
using Clock = std::chrono::steady_clock;

namespace {

// Keeps a descriptor clear of 0..2, where handing it to the child as its standard
// input could go wrong.
int AboveStdio(int fd) {
    // Takes over fd: a low one is closed after duplication, and -1 comes back if that fails. The
    // duplicate is close-on-exec too, so the child keeps just the copy placed on its fd 0.
    if (fd > 2) return fd;
    const int moved = fcntl(fd, F_DUPFD_CLOEXEC, 3);
    close(fd);
    return moved;
}

std::uint32_t ExportOf(Tag op) {
    switch (op) {
    case Tag::Caption:
        return kHasGetCaption;
    case Tag::Init:
        return kHasInit;
    case Tag::EditText:
        return kHasEditText;
    case Tag::EditLine:
        return kHasEditLine;
    case Tag::Parse:
        return kHasParse;
    case Tag::ParseEx:
        return kHasParseEx;
    case Tag::About:
        return kHasAbout;
    default:
        // Quit ends up here. With all bits set, Has is true once the library has a single export,
        // so a Failed reply then counts as BadReply.
        return ~0u;
    }
}

// The processes descended from `root`, by the parent links in /proc.
std::vector<pid_t> Descendants(pid_t root) {
    std::unordered_map<pid_t, std::vector<pid_t>> children;
    DIR* proc = opendir("/proc");
    if (!proc) return {};
    while (const dirent* e = readdir(proc)) {
        char* end = nullptr;
        const long pid = std::strtol(e->d_name, &end, 10);
        // Entries that are not wholly a positive number are not processes. One that ends before
        // its stat file is read is skipped below in the same way.
        if (pid <= 0 || *end != '\0') continue;
        char path[64];
        std::snprintf(path, sizeof path, "/proc/%ld/stat", pid);
        const int fd = open(path, O_RDONLY | O_CLOEXEC);
        if (fd < 0) continue;
        char buf[512];
        const ssize_t n = read(fd, buf, sizeof buf - 1);
        close(fd);
        if (n <= 0) continue;
        buf[n] = '\0';
        // "pid (name) state ppid ...": the name may hold anything, so look after its last ')'.
        const char* paren = std::strrchr(buf, ')');
        char state = 0;
        long parent = 0;
        // For "812 (a) b) S 700" the text after the last ')' gives state S and parent 700, so 812
        // is filed under 700.
        if (paren && std::sscanf(paren + 1, " %c %ld", &state, &parent) == 2 && parent > 0)
            children[static_cast<pid_t>(parent)].push_back(static_cast<pid_t>(pid));
    }
    closedir(proc);
    std::vector<pid_t> out;
    std::vector<pid_t> todo{root};
    while (!todo.empty()) {
        const pid_t p = todo.back();
        todo.pop_back();
        for (pid_t c : children[p]) {
            out.push_back(c);
            todo.push_back(c);
        }
    }
    return out;
}

// Kills the runner with everything it started, also what left its process group or
// session (setsid): all are stopped first, so none starts another in the meantime,
// then killed. The runner is a subreaper, so an orphaned grandchild is still found
// below it.
void KillTree(pid_t root) {
    kill(root, SIGSTOP);
    std::unordered_set<pid_t> stopped;
    // A process may fork just before its stop takes effect, so /proc is scanned again until a
    // round finds nobody new. The limit of 100 rounds keeps this from going on forever.
    for (int round = 0; round < 100; ++round) {
        bool more = false;
        for (pid_t p : Descendants(root))
            if (stopped.insert(p).second) {
                kill(p, SIGSTOP);
                more = true;
            }
        if (!more) break;
    }
    for (pid_t p : stopped) kill(p, SIGKILL);
    // The runner was spawned as leader of its own group, so the group id equals root. This also
    // reaches group members that the scan missed.
    kill(-root, SIGKILL);
    kill(root, SIGKILL);
}

} // namespace

RunnerSession::RunnerSession(std::string runnerPath, std::string libraryPath, PluginWait wait)
    : runnerPath_(std::move(runnerPath)), libraryPath_(std::move(libraryPath)), wait_(std::move(wait)) {}

RunnerSession::~RunnerSession() {
    Kill();
}

bool RunnerSession::Start() {
    lastAsked_ = Clock::now();
    // One deadline covers the whole session, not each request; time_point::max() stands for no
    // limit.
    deadline_ = wait_.timeoutMs > 0 ? Clock::now() + std::chrono::milliseconds(wait_.timeoutMs)
                                    : Clock::time_point::max();
    int sv[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sv) != 0)
        return Fail(PluginFailure::RunnerNotStarted, std::strerror(errno));
    sock_ = AboveStdio(sv[0]);
    const int theirs = AboveStdio(sv[1]);
    SpawnOptions options;
    options.standardInput = theirs;
    options.ownProcessGroup = true;
    const SpawnResult r = SpawnProcess(runnerPath_, {libraryPath_}, options);
    // The editor must not keep the runner's end open, or the runner's death would not show as a
    // closed socket.
    if (theirs >= 0) close(theirs);
    if (sock_ < 0 || theirs < 0) return Fail(PluginFailure::RunnerNotStarted, std::strerror(EMFILE));
    if (!r) return Fail(PluginFailure::RunnerNotStarted, runnerPath_ + ": " + r.reason);
    // Set before the first Request, which refuses to work without a pid, and from here on Kill has
    // a process to end.
    pid_ = r.pid;

    Tag tag{};
    std::string hello;
    if (!Request(Tag{}, {}, tag, hello)) return false;
    if (tag == Tag::LoadFailed) return Fail(PluginFailure::LoadFailed, hello);
    std::uint32_t magic = 0;
    // Hello holds the magic number in bytes 0 to 3 and the export bits in bytes 4 to 7; a shorter
    // payload fails the reads.
    if (tag != Tag::Hello || !ReadU32(hello, 0, magic) || magic != kMagic || !ReadU32(hello, 4, exports_)) {
        Kill();
        return Fail(PluginFailure::BadReply, "unexpected first message");
    }
    return true;
}

bool RunnerSession::Caption(std::string& caption) {
    Tag tag{};
    return Request(Tag::Caption, {}, tag, caption);
}

bool RunnerSession::Init(std::uint64_t applicationWindow, std::uint64_t mainWindow) {
    std::string payload, answer;
    // The order is part of the protocol: application window in bytes 0 to 7, main window in bytes
    // 8 to 15.
    AppendU64(payload, applicationWindow);
    AppendU64(payload, mainWindow);
    Tag tag{};
    return Request(Tag::Init, payload, tag, answer);
}

bool RunnerSession::Edit(Tag op, std::string_view input, std::string& result) {
    Tag tag{};
    return Request(op, input, tag, result);
}

bool RunnerSession::Parse(std::string_view input) {
    Tag tag{};
    std::string answer;
    return Request(Tag::Parse, input, tag, answer);
}

bool RunnerSession::About(std::string* printed) {
    Tag tag{};
    std::string answer;
    if (!Request(Tag::About, {}, tag, answer)) return false;
    if (printed) *printed = std::move(answer);
    return true;
}

bool RunnerSession::Finish() {
    // With no process left, success depends on whether an error was recorded, so a session killed
    // earlier still reports failure here.
    if (pid_ < 0) return error_.failure == PluginFailure::None;
    Tag tag{};
    std::string answer;
    if (!Request(Tag::Quit, {}, tag, answer)) return false;
    // Bye comes before the library is unloaded, so a crash while unloading shows only in the exit
    // status.
    const int status = Reap(2000);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return Fail(PluginFailure::Crashed, DescribeExitStatus(status));
    return true;
}

// Tag{} as the request means: only wait for the runner's first message.
bool RunnerSession::Request(Tag op, std::string_view payload, Tag& reply, std::string& answer) {
    if (pid_ < 0 || sock_ < 0) return Fail(PluginFailure::Crashed, "the plugin is no longer running");
    // WaitReady asks the user only after an idle slice. Without this check, a run of many quick
    // calls would never ask.
    if (op != Tag{} && op != Tag::Quit && !StillWanted()) {
        Kill();
        return Fail(gaveUpAs_);
    }
    const WaitFn wait = [this](int fd, short events) { return WaitReady(fd, events); };
    IoStatus s = op == Tag{} ? IoStatus::Ok : SendMessage(sock_, op, payload, wait);
    if (s == IoStatus::Ok) s = ReceiveMessage(sock_, reply, answer, wait);
    switch (s) {
    case IoStatus::Ok:
        break;
    case IoStatus::GaveUp:
        // The stream may be cut off inside a message, and the plugin may still be busy, so the
        // process cannot be used again.
        Kill();
        return Fail(gaveUpAs_);
    case IoStatus::Closed:
        return FailEnded();
    case IoStatus::Failed:
        Kill();
        return Fail(PluginFailure::BadReply, "broken conversation with the plugin");
    }
    // Start judges the first message itself, since both Hello and LoadFailed are possible there.
    if (op == Tag{}) return true;
    const bool expected =
        (op == Tag::Quit && reply == Tag::Bye) ||
        ((op == Tag::Caption || op == Tag::EditText || op == Tag::EditLine || op == Tag::ParseEx) &&
         reply == Tag::Text) ||
        ((op == Tag::Init || op == Tag::Parse || op == Tag::About) && reply == Tag::Done);
    if (expected) return true;
    // Failed is a complete reply, so the runner stays alive and can take the next request. If the
    // library lacks the export the error is NotExported, otherwise BadReply.
    if (reply == Tag::Failed)
        return Fail(Has(ExportOf(op)) ? PluginFailure::BadReply : PluginFailure::NotExported, answer);
    Kill();
    return Fail(PluginFailure::BadReply, "unexpected reply");
}

bool RunnerSession::StillWanted() {
    const auto now = Clock::now();
    if (now >= deadline_) {
        gaveUpAs_ = PluginFailure::TimedOut;
        return false;
    }
    // With pollMs 100 and the last question at 0 ms, requests at 30 and 90 ms pass unasked and one
    // at 110 ms asks.
    if (!wait_.keepWaiting || now - lastAsked_ < std::chrono::milliseconds(wait_.pollMs)) return true;
    lastAsked_ = now;
    if (wait_.keepWaiting()) return true;
    gaveUpAs_ = PluginFailure::Stopped;
    return false;
}

bool RunnerSession::WaitReady(int fd, short events) {
    for (;;) {
        // A zero timeout would make poll spin and a negative one would block without end, so both
        // become 100 ms.
        int slice = wait_.pollMs > 0 ? wait_.pollMs : 100;
        if (deadline_ != Clock::time_point::max()) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - Clock::now()).count();
            if (left <= 0) {
                gaveUpAs_ = PluginFailure::TimedOut;
                return false;
            }
            // With 30 ms left and a slice of 100, poll sleeps 30 ms, and the next round then finds
            // the time used up.
            if (left < slice) slice = static_cast<int>(left);
        }
        pollfd p{fd, events, 0};
        const int r = poll(&p, 1, slice);
        if (r > 0) return true; // readable, writable, or closed: the next call will tell
        if (r < 0 && errno != EINTR) {
            gaveUpAs_ = PluginFailure::BadReply;
            return false;
        }
        if (r == 0 && wait_.keepWaiting) {
            // Recorded here as well, so that StillWanted does not ask again right after this
            // question.
            lastAsked_ = Clock::now();
            if (!wait_.keepWaiting()) {
                gaveUpAs_ = PluginFailure::Stopped;
                return false;
            }
        }
    }
}

bool RunnerSession::Fail(PluginFailure f, std::string detail) {
    // Replaces an earlier error; the constant false lets callers return the failure in one
    // statement.
    error_ = {f, std::move(detail)};
    return false;
}

bool RunnerSession::FailEnded() {
    return Fail(PluginFailure::Crashed, DescribeExitStatus(Reap(2000)));
}

void RunnerSession::Kill() {
    if (pid_ > 0) {
        // Whatever the plugin started goes with it.
        KillTree(pid_);
        // Collects the killed runner so that no zombie remains. Clearing pid_ afterwards keeps a
        // second Kill from signalling a reused number.
        while (waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
        }
        pid_ = -1;
    }
    if (sock_ >= 0) close(sock_);
    sock_ = -1;
}

int RunnerSession::Reap(int graceMs) {
    int status = 0;
    const auto until = Clock::now() + std::chrono::milliseconds(graceMs);
    while (pid_ > 0) {
        const pid_t r = waitpid(pid_, &status, WNOHANG);
        // A result of 0 means the runner is still running. An error other than EINTR means there
        // is nothing to wait for.
        if (r == pid_ || (r < 0 && errno != EINTR)) {
            pid_ = -1;
            break;
        }
        // A closed socket or a Bye does not prove that the process ends, so after the grace time
        // it is killed and status normally tells of SIGKILL.
        if (Clock::now() >= until) {
            KillTree(pid_);
            while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
            }
            pid_ = -1;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // pid_ is -1 by now, so no signal is sent.
    Kill(); // closes the socket
    return status;
}

std::string DescribeExitStatus(int status) {
    if (WIFEXITED(status)) return "процесс завершился с кодом " + std::to_string(WEXITSTATUS(status));
    // WTERMSIG has a meaning only for a process ended by a signal, so any other status leaves
    // before it.
    if (!WIFSIGNALED(status)) return "процесс завершился";
    const int sig = WTERMSIG(status);
    switch (sig) {
    case SIGSEGV:
        return "ошибка доступа к памяти (SIGSEGV)";
    case SIGBUS:
        return "ошибка доступа к памяти (SIGBUS)";
    case SIGABRT:
        return "аварийный останов (SIGABRT)";
    case SIGFPE:
        return "арифметическая ошибка (SIGFPE)";
    case SIGILL:
        return "недопустимая команда процессора (SIGILL)";
    case SIGKILL:
        return "процесс уничтожен (SIGKILL)";
    default:
        return "сигнал " + std::to_string(sig);
    }
}

} // namespace bq

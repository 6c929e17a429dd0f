// Plugins that crash, hang, end their process, return garbage or do not load: the
// document keeps what was written before, the user gets a message saying what happened.
#include "PluginTestSupport.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstring>
#include <thread>

namespace {

using bq::PluginFailure;
using bqtest::Lines;
using bqtest::LinesDocument;
using bqtest::PluginTest;
using Clock = std::chrono::steady_clock;

bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST_F(PluginTest, MisbehavingLinePluginKeepsEarlierLinesAndLeavesTheRest) {
    struct Case {
        const char* line;
        PluginFailure failure;
        const char* says;
    } cases[] = {
        {"boom", PluginFailure::Crashed, "завершился аварийно"},
        {"abort", PluginFailure::Crashed, "SIGABRT"},
        {"exit", PluginFailure::Crashed, "с кодом 3"},
        {"damage", PluginFailure::BadReply, "неверные данные"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        LinesDocument doc({"a", c.line, "c"});
        const bq::PluginResult r = host_.RunPlugin(Plugin("CrashExample"), doc, {});
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.failure, c.failure);
        EXPECT_TRUE(Has(r.message, c.says)) << r.message;
        EXPECT_TRUE(Has(r.message, Plugin("CrashExample"))) << r.message;
        EXPECT_TRUE(Has(r.message, "Изменено строк: 1 из 3")) << r.message;
        EXPECT_EQ(doc.lines, (Lines{"A", c.line, "c"}));
        EXPECT_TRUE(doc.modified);
        EXPECT_EQ(doc.updateDepth, 0);
    }
}

TEST_F(PluginTest, HangingPluginIsStoppedByTheUser) {
    LinesDocument doc({"keep", "me"});
    int asked = 0;
    bq::PluginWait wait;
    wait.pollMs = 20;
    wait.keepWaiting = [&] { return ++asked < 3; }; // the user presses "stop" at the third look
    const auto start = Clock::now();
    const bq::PluginResult r = host_.RunPlugin(Plugin("HangExample"), doc, {}, wait);
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(5));
    EXPECT_EQ(asked, 3);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.failure, PluginFailure::Stopped);
    EXPECT_TRUE(Has(r.message, "остановлен")) << r.message;
    EXPECT_TRUE(Has(r.message, "Текст не изменён.")) << r.message;
    EXPECT_EQ(doc.lines, (Lines{"keep", "me"}));
    EXPECT_FALSE(doc.modified);
    EXPECT_EQ(doc.updateDepth, 0);
}

// Whether a process still runs (a zombie waiting for its parent does not).
bool Runs(pid_t pid) {
    std::string stat;
    if (!bq::ReadFileBytes("/proc/" + std::to_string(pid) + "/stat", stat)) return false;
    const auto paren = stat.rfind(')');
    return paren != std::string::npos && paren + 2 < stat.size() && stat[paren + 2] != 'Z' && stat[paren + 2] != 'X';
}

// "Остановить" takes along what the plugin started, also a process that left the
// plugin's group and session with setsid() and one orphaned by a double fork.
TEST_F(PluginTest, StoppingAPluginEndsTheProcessesItStartedInNewSessions) {
    LinesDocument doc({"keep"});
    std::vector<pid_t> started;
    bq::PluginWait wait;
    wait.pollMs = 20;
    wait.keepWaiting = [&] { // the user presses "stop" once both are running
        const std::string calls = Calls();
        return std::count(calls.begin(), calls.end(), '\n') < 2;
    };
    const bq::PluginResult r = host_.RunPlugin(Plugin("SetsidExample"), doc, {}, wait);
    EXPECT_EQ(r.failure, PluginFailure::Stopped) << r.message;
    const std::string calls = Calls();
    for (const char* what : {"child ", "orphan "}) {
        const auto at = calls.find(what);
        ASSERT_NE(at, std::string::npos) << calls;
        started.push_back(static_cast<pid_t>(std::stol(calls.substr(at + std::strlen(what)))));
    }
    const auto until = Clock::now() + std::chrono::seconds(5);
    for (pid_t pid : started) {
        while (Runs(pid) && Clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_FALSE(Runs(pid)) << "process " << pid << " outlived the stop";
        if (Runs(pid)) kill(pid, SIGKILL);
    }
    EXPECT_EQ(doc.lines, (Lines{"keep"}));
}

// A plugin that answers every line but has many of them can be stopped too: the user
// is asked between the calls, and the lines done so far keep their results.
TEST_F(PluginTest, LongLineRunIsStoppedBetweenLines) {
    Lines before(50, "x"), after;
    LinesDocument doc(before);
    int asked = 0;
    bq::PluginWait wait;
    wait.pollMs = 0; // ask before every call
    wait.keepWaiting = [&] { return ++asked < 3; };
    const bq::PluginResult r = host_.RunPlugin(Plugin("EditLineExample"), doc, {}, wait);
    EXPECT_EQ(r.failure, PluginFailure::Stopped);
    const auto done = std::count(doc.lines.begin(), doc.lines.end(), "X");
    EXPECT_GT(done, 0);
    EXPECT_LT(done, 50);
    after.assign(static_cast<size_t>(done), "X");
    after.resize(50, "x");
    EXPECT_EQ(doc.lines, after);
    EXPECT_TRUE(Has(r.message, "Изменено строк: " + std::to_string(done) + " из 50")) << r.message;
}

TEST_F(PluginTest, HangingPluginEndsAtTheTimeLimit) {
    LinesDocument doc({"keep"});
    bq::PluginWait wait;
    wait.timeoutMs = 200;
    const auto start = Clock::now();
    const bq::PluginResult r = host_.RunPlugin(Plugin("HangExample"), doc, {}, wait);
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(5));
    EXPECT_EQ(r.failure, PluginFailure::TimedOut);
    EXPECT_EQ(doc.lines, Lines{"keep"});
}

TEST_F(PluginTest, LibraryThatDoesNotLoadIsReportedAndChangesNothing) {
    Put(Path("broken.so"), "\x7f"
                           "ELF but not really");
    LinesDocument doc({"a"});
    const bq::PluginResult r = host_.RunPlugin(Path("broken.so"), doc, {});
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.failure, PluginFailure::LoadFailed);
    EXPECT_TRUE(Has(r.message, Path("broken.so"))) << r.message;
    EXPECT_EQ(doc.lines, Lines{"a"});
    EXPECT_FALSE(doc.modified);
}

TEST_F(PluginTest, AboutRunsOnlyWhereExported) {
    EXPECT_TRUE(host_.AboutPlugin(Plugin("AboutExample")).ok);
    EXPECT_EQ(Calls(), "About\n");
    const bq::PluginResult none = host_.AboutPlugin(Plugin("EditLineExample"));
    EXPECT_FALSE(none.ok);
    EXPECT_EQ(none.failure, PluginFailure::NotExported);
    EXPECT_EQ(host_.AboutPlugin(Path("gone.so")).failure, PluginFailure::LoadFailed);
}

} // namespace

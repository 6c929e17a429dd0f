// SIGTERM ends the editor even while its window is busy and never returns to the
// main loop that would end it in order.
#include "app/Recovery.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// A child with the editor's signal handling that is busy for good, as a window in a
// long job is; `sigterms` SIGTERMs are sent once it is ready. Its wait status.
int BusyChildGets(int sigterms, int notifyRead[1]) {
    int notify[2], ready[2];
    if (pipe(notify) != 0 || pipe(ready) != 0) return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        bq::CatchTerminationSignal(notify[1]);
        (void)!write(ready[1], "r", 1);
        for (volatile unsigned long spin = 0;;) {
            const unsigned long next = spin + 1;
            spin = next;
        }
    }
    char c;
    (void)!read(ready[0], &c, 1);
    for (int i = 0; i < sigterms; ++i) {
        if (i) std::this_thread::sleep_for(std::chrono::milliseconds(100)); // two sigterms, not one pending
        kill(pid, SIGTERM);
    }
    int status = 0;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > until) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            status = -1;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    *notifyRead = notify[0];
    close(notify[1]);
    close(ready[0]);
    close(ready[1]);
    return status;
}

TEST(Termination, ABusyWindowEndsOnSigtermAfterTheGraceTime) {
    for (int sigterms : {1, 2}) {
        SCOPED_TRACE(sigterms);
        int told = -1;
        const auto start = std::chrono::steady_clock::now();
        const int status = BusyChildGets(sigterms, &told);
        ASSERT_NE(status, -1) << "still running 20 s after SIGTERM";
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
        char c = 0;
        EXPECT_EQ(read(told, &c, 1), 1) << "the main loop is told first, to end in order";
        close(told);
        if (sigterms == 2) { // a second SIGTERM does not wait for the grace time
            EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(bq::kTermGraceSeconds));
        }
    }
}

} // namespace

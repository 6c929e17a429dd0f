// EditText starts two processes that leave the plugin's process group and session
// (one calls setsid(), the other is double-forked and orphaned as well), records
// their ids in the file named by BRQV_TEST_LOG, and then never returns, so that the
// user has to stop it. Stopping must take both processes with it.
#include "ExampleLog.h"

#include <string>
#include <sys/types.h>
#include <unistd.h>

void BRQVPlugin() {}

const char* GetCaption() {
    return "Setsid example";
}

namespace {
[[noreturn]] void SleepForGood() {
    for (;;)
        pause();
}
} // namespace

void EditText(BrqvString*, BrqvString) {
    if (fork() == 0) {
        setsid();
        LogCall("child " + std::to_string(getpid()) + "\n");
        SleepForGood();
    }
    if (fork() == 0) {
        setsid();
        if (fork() == 0) {
            LogCall("orphan " + std::to_string(getpid()) + "\n");
            SleepForGood();
        }
        _exit(0); // the grandchild loses its parent
    }
    SleepForGood();
}

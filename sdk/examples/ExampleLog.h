// What the test plugins were given, appended to the file named by BRQV_TEST_LOG so
// that a test can see exactly which export ran with which bytes.
#pragma once
#include "brisquill_plugin.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

inline void LogCall(const std::string& record) {
    const char* path = std::getenv("BRQV_TEST_LOG");
    if (!path) return;
    if (FILE* f = std::fopen(path, "ab")) {
        std::fwrite(record.data(), 1, record.size(), f);
        std::fclose(f);
    }
}

// "Name NULL\n" for the empty string, else "Name <length>:<bytes>\n".
inline void LogString(const char* name, BrqvString s) {
    std::string r = name;
    if (!s)
        r += " NULL";
    else
        r += " " + std::to_string(BrqvStrLength(s)) + ":" + std::string(s, BrqvStrLength(s));
    LogCall(r + "\n");
}

// A plugin that takes its time, so a test can act while it runs: BRQV_TEST_DELAY_MS
// milliseconds per call.
inline void DelayIfAsked() {
    if (const char* ms = std::getenv("BRQV_TEST_DELAY_MS")) usleep(static_cast<useconds_t>(std::atoi(ms)) * 1000);
}

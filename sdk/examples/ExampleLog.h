// What the test plugins were given, appended to the file named by BRQV_TEST_LOG so
// that a test can see exactly which export ran with which bytes.
#pragma once
#include "brisquill_plugin.h"

#include <cstdio>
#include <cstdlib>
#include <string>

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

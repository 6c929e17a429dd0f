// ParseEx: "[line]" for each line; an empty line gets no result.
#include "ExampleLog.h"

void BRQVPlugin() {}
const char* GetCaption() {
    return "ParseEx example";
}

void ParseEx(BrqvString* result, BrqvString line) {
    LogString("ParseEx", line);
    if (!line) return;
    const std::string out = "[" + std::string(line, BrqvStrLength(line)) + "]";
    BrqvStrSet(result, out.data(), static_cast<int32_t>(out.size()));
}

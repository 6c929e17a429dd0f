// EditLine: Latin letters to upper case, every '|' becomes a line break, and a line
// starting with '-' gets no result at all.
#include "ExampleLog.h"

void BRQVPlugin() {}
const char* GetCaption() {
    return "EditLine example";
}

void EditLine(BrqvString* result, BrqvString line) {
    LogString("EditLine", line);
    DelayIfAsked();
    const int32_t n = BrqvStrLength(line);
    if (n > 0 && line[0] == '-') return;
    std::string out;
    for (int32_t i = 0; i < n; ++i) {
        const char c = line[i];
        if (c == '|')
            out += "\r\n";
        else
            out += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    }
    BrqvStrSet(result, out.data(), static_cast<int32_t>(out.size()));
}

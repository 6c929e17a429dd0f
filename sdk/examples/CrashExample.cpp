// EditLine that misbehaves on certain lines: "boom" writes through a null pointer,
// "abort" aborts, "exit" ends the process, "damage" stores a string whose header is
// garbage. Other lines are turned to upper case (Latin letters).
#include "ExampleLog.h"

#include <cstdlib>
#include <cstring>

void BRQVPlugin() {}
const char* GetCaption() {
    return "Crash example";
}

namespace {
bool Is(BrqvString line, const char* word) {
    return line && std::strlen(word) == static_cast<size_t>(BrqvStrLength(line)) &&
           std::strcmp(line, word) == 0;
}
volatile int* nowhere = nullptr;
struct {
    BrqvStringHeader header{1, -5};
    char bytes[8] = "damaged";
} damaged;
} // namespace

void EditLine(BrqvString* result, BrqvString line) {
    if (Is(line, "boom")) *nowhere = 1;
    if (Is(line, "abort")) std::abort();
    if (Is(line, "exit")) std::exit(3);
    if (Is(line, "damage")) {
        *result = damaged.bytes;
        return;
    }
    std::string out(line ? line : "", BrqvStrLength(line));
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    BrqvStrSet(result, out.data(), static_cast<int32_t>(out.size()));
}

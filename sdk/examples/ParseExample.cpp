// Parse: only records the lines it sees.
#include "ExampleLog.h"

void BRQVPlugin() {}
const char* GetCaption() {
    return "Parse example";
}

void Parse(BrqvString line) {
    LogString("Parse", line);
}

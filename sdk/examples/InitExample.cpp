// Exports Init and EditText: only Init may run.
#include "ExampleLog.h"

void BRQVPlugin() {}
const char* GetCaption() {
    return "Init example";
}

void Init(uintptr_t applicationWindow, uintptr_t mainWindow) {
    LogCall("Init " + std::to_string(applicationWindow) + " " + std::to_string(mainWindow) + "\n");
}

void EditText(BrqvString* result, BrqvString text) {
    LogString("EditText", text);
    // sizeof counts the closing NUL as well, so taking 1 off passes the 21 characters of the text
    // as its length.
    static const char kWrong[] = "EditText must not run";
    BrqvStrSet(result, kWrong, sizeof kWrong - 1);
}

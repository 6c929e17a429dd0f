// EditText: Latin letters to upper case. A text that is already in upper case is
// handed back by reference, as `Result := Text` would, to exercise the counts.
#include "ExampleLog.h"

void BRQVPlugin() {}
const char* GetCaption() {
    return "EditText example";
}

void EditText(BrqvString* result, BrqvString text) {
    LogString("EditText", text);
    DelayIfAsked();
    const int32_t n = BrqvStrLength(text);
    bool lower = false;
    for (int32_t i = 0; i < n; ++i)
        lower = lower || (text[i] >= 'a' && text[i] <= 'z');
    if (!lower) {
        BrqvStrAssign(result, text);
        return;
    }
    BrqvString out = BrqvStrFromBytes(text, n);
    for (int32_t i = 0; i < n; ++i)
        if (out[i] >= 'a' && out[i] <= 'z') out[i] = static_cast<char>(out[i] - 'a' + 'A');
    BrqvStrAssign(result, out);
    BrqvStrRelease(out);
}

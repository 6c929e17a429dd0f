// A plugin with About and none of the five entry points.
#include "ExampleLog.h"

void BRQVPlugin() {}
const char* GetCaption() {
    return "About example";
}

void About() {
    LogCall("About\n");
}

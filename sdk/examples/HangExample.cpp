// EditText never returns. With BRQV_HANG_CAPTION set, GetCaption never returns either.
#include "brisquill_plugin.h"

#include <cstdlib>
#include <unistd.h>

void BRQVPlugin() {}

const char* GetCaption() {
    while (std::getenv("BRQV_HANG_CAPTION"))
        pause();
    return "Hang example";
}

void EditText(BrqvString*, BrqvString) {
    for (;;)
        pause();
}

/* Has a caption but no BRQVPlugin marker, so it is not a plugin. Plain C, to show the
   header serves C as well. */
#include "brisquill_plugin.h"

const char* GetCaption(void) {
    return "Not a plugin";
}

void EditText(BrqvString* result, BrqvString text) {
    BrqvStrAssign(result, text);
}

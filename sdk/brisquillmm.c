/* libbrisquillmm.so: the one allocator behind every string that crosses the plugin
   boundary. The editor's runner and every plugin link it, so a string made on one
   side can be released on the other whatever runtime each side was built with. */
#include "brisquill_plugin.h"

#include <stdlib.h>

void* BrqvGetMem(size_t size) {
    return size ? malloc(size) : NULL;
}

void BrqvFreeMem(void* block) {
    free(block);
}

void* BrqvResizeMem(void* block, size_t size) {
    if (!block) return BrqvGetMem(size);
    if (!size) {
        free(block);
        return NULL;
    }
    return realloc(block, size);
}

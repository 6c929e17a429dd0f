/* Brisquill QV plugin interface.
 *
 * A plugin is a shared library (.so) that adds one item to the editor's "Плагины"
 * menu. Register it in the options window ("Плагины" page, "Добавить").
 *
 * ---------------------------------------------------------------- exports
 * A library is a plugin when it exports both of
 *   BRQVPlugin   a marker: only its presence is tested, it is never called;
 *   GetCaption   the caption of the menu item (copied at once by the editor).
 * When the user clicks the item, the editor calls exactly one entry point: the
 * first of these that the library exports, in this order:
 *   Init      (applicationWindow, mainWindow)  nothing else is done with the text;
 *   EditText  (&result, text)   the selection, or the whole text when nothing is
 *                               selected; the result replaces it;
 *   EditLine  (&result, line)   once per line; the result replaces that line;
 *   Parse     (line)            once per line; the text is not changed;
 *   ParseEx   (&result, line)   once per line; each result is appended to the end
 *                               of the document (appended lines are not passed).
 * About() is optional; the "О плагине..." button calls it. What About prints on
 * standard output (Windows-1251 text, up to 64 KiB) is shown to the user in a
 * message box, so an About needs no window of its own.
 *
 * The number of lines is taken before the first call. A line is passed without its
 * line break; a whole text has its lines joined by CR LF (no break after the last
 * line). A result may hold line breaks (CR LF, LF or CR): an EditLine result then
 * replaces its line with several lines, a ParseEx result appends several lines (a
 * break at the very end adds no empty line). A result is cut at its first zero byte.
 * Texts are the document's own bytes in code page Windows-1251.
 *
 * ---------------------------------------------------------------- calling convention
 * Every export is a plain C function (extern "C", no C++ name mangling) with the
 * platform's standard C calling convention (System V on x86-64 Linux). Each argument
 * is one pointer-size value: a string, the address of a string slot, or a window id
 * widened to uintptr_t. The arguments come in the order of the declarations below,
 * which is the order of the original 32-bit interface. Return values other than
 * GetCaption's are ignored; declare the functions void.
 *
 * ---------------------------------------------------------------- strings
 * A string (BrqvString) points at its first byte. Just before the bytes sit a 32-bit
 * length and, before that, a 32-bit reference count; a zero byte follows the last
 * byte. The empty string is the null pointer.
 *
 *     [int32 refCount][int32 length][byte 0][byte 1]...[byte length-1][0]
 *                                    ^ BrqvString
 *
 * A reference count of -1 marks a constant (for example one in static storage): it is
 * never counted and never freed. All other strings are allocated with BrqvGetMem from
 * libbrisquillmm.so, which the editor and every plugin link, so that a string made on
 * one side can be released on the other. Use the helpers below.
 *
 * The input string is lent for the duration of the call: read it, or keep it beyond
 * the call only by taking a reference (BrqvStrAssign does that). The result slot is a
 * string variable of the editor, empty (null) before every call. Store the result
 * there as a string assignment would: with BrqvStrAssign (any string, the input too)
 * or BrqvStrSet (bytes). Storing nothing leaves the result empty. The editor releases
 * the result.
 *
 * ---------------------------------------------------------------- where a plugin runs
 * The editor runs each plugin call in a helper process, brisquill-plugin-runner, so
 * that a plugin that crashes or hangs cannot take the document with it; the user can
 * stop a plugin that does not return. The library is loaded for one command and
 * unloaded after it: keep no state between commands. Finish all work, including any
 * window you show, before returning. Standard output goes to the editor's standard
 * error; standard input is empty. Window ids passed to Init are X11 window ids (0
 * when there is none, for example under Wayland), usable as parents of the plugin's
 * own windows.
 *
 * ---------------------------------------------------------------- building
 * Compile the library as position-independent code, link libbrisquillmm.so, and make
 * the exports visible. With CMake see sdk/BrisquillPlugin.cmake and sdk/README.md.
 */
#ifndef BRISQUILL_PLUGIN_H
#define BRISQUILL_PLUGIN_H

#include <stddef.h>
#include <stdint.h>
#include <string.h>

#ifdef __cplusplus
#define BRQV_EXTERN_C extern "C"
#else
#define BRQV_EXTERN_C
#endif

#define BRQV_EXPORT BRQV_EXTERN_C __attribute__((visibility("default")))

/* ---------------------------------------------------------------- the string type */

typedef char* BrqvString;

typedef struct BrqvStringHeader {
    int32_t refCount; /* -1: a constant */
    int32_t length;   /* number of bytes, not counting the final zero */
} BrqvStringHeader;

/* ---------------------------------------------------------------- libbrisquillmm.so */

/* A block of `size` bytes; null when size is 0 or memory is short. */
BRQV_EXPORT void* BrqvGetMem(size_t size);
/* Releases a block from BrqvGetMem or BrqvResizeMem; null is allowed. */
BRQV_EXPORT void BrqvFreeMem(void* block);
/* Resizes a block, keeping its bytes (null block: a new one; size 0: frees it and
   gives null). Null when memory is short; the old block is then left as it was. */
BRQV_EXPORT void* BrqvResizeMem(void* block, size_t size);

/* ---------------------------------------------------------------- the exports */

BRQV_EXPORT void BRQVPlugin(void);
/* A zero-terminated Windows-1251 caption; it must stay valid until the call returns. */
BRQV_EXPORT const char* GetCaption(void);
BRQV_EXPORT void Init(uintptr_t applicationWindow, uintptr_t mainWindow);
BRQV_EXPORT void EditText(BrqvString* result, BrqvString text);
BRQV_EXPORT void EditLine(BrqvString* result, BrqvString line);
BRQV_EXPORT void Parse(BrqvString line);
BRQV_EXPORT void ParseEx(BrqvString* result, BrqvString line);
BRQV_EXPORT void About(void);

/* ---------------------------------------------------------------- string helpers */

static inline BrqvStringHeader* BrqvStrHeader(BrqvString s) {
    return (BrqvStringHeader*)(void*)(s - sizeof(BrqvStringHeader));
}

static inline int32_t BrqvStrLength(BrqvString s) {
    return s ? BrqvStrHeader(s)->length : 0;
}

/* A new string of `length` bytes (left for the caller to fill) with a reference count
   of 1 and its final zero in place; null when length is 0, negative or too large for
   the layout, or when memory is short. */
static inline BrqvString BrqvStrAlloc(int32_t length) {
    if (length <= 0) return NULL;
    BrqvStringHeader* h = (BrqvStringHeader*)BrqvGetMem(sizeof(BrqvStringHeader) + (size_t)length + 1);
    if (!h) return NULL;
    h->refCount = 1;
    h->length = length;
    BrqvString s = (BrqvString)(void*)(h + 1);
    s[length] = '\0';
    return s;
}

/* A new string holding a copy of the bytes. */
static inline BrqvString BrqvStrFromBytes(const char* bytes, int32_t length) {
    BrqvString s = BrqvStrAlloc(length);
    if (s) memcpy(s, bytes, (size_t)length);
    return s;
}

static inline void BrqvStrAddRef(BrqvString s) {
    if (s && BrqvStrHeader(s)->refCount >= 0)
        __atomic_add_fetch(&BrqvStrHeader(s)->refCount, 1, __ATOMIC_SEQ_CST);
}

/* Drops one reference; the last one frees the string. */
static inline void BrqvStrRelease(BrqvString s) {
    if (!s || BrqvStrHeader(s)->refCount < 0) return;
    if (__atomic_sub_fetch(&BrqvStrHeader(s)->refCount, 1, __ATOMIC_SEQ_CST) == 0)
        BrqvFreeMem(BrqvStrHeader(s));
}

/* *slot = value, as a string assignment: value gains a reference, the string the slot
   held loses one. */
static inline void BrqvStrAssign(BrqvString* slot, BrqvString value) {
    BrqvStrAddRef(value);
    BrqvString old = *slot;
    *slot = value;
    BrqvStrRelease(old);
}

/* Stores a new string holding a copy of the bytes in the slot. Returns 0 when memory
   is short (the slot then holds the empty string). */
static inline int BrqvStrSet(BrqvString* slot, const char* bytes, int32_t length) {
    BrqvString s = BrqvStrFromBytes(bytes, length);
    BrqvString old = *slot;
    *slot = s;
    BrqvStrRelease(old);
    return s != NULL || length <= 0;
}

#endif /* BRISQUILL_PLUGIN_H */

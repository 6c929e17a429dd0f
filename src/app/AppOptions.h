#pragma once
// The options that the document and the main window act on, asked through this
// door so that app never names the options module. That module installs its
// getters when it is installed; until then every answer is the default (off, Windows-1251).
#include "core/codec/TextEncoding.h"

namespace bq {

struct AppOptionGetters {
    bool (*autoDeact)() = nullptr;    // save when the focus moves to one of the program's windows
    bool (*autoExit)() = nullptr;     // closing saves a titled document without asking
    bool (*autoCode)() = nullptr;     // detect the code page after the Open command
    bool (*escExit)() = nullptr;      // Esc ends the program
    bool (*backupCopies)() = nullptr; // Save As writes a ".bak" copy too
    TextEncoding (*newDocumentEncoding)() = nullptr; // a new document's encoding
};

class AppOptions {
public:
    using Getters = AppOptionGetters;
    static void Install(const Getters& getters);

    static bool AutoDeact() { return Ask(getters_.autoDeact); }
    static bool AutoExit() { return Ask(getters_.autoExit); }
    static bool AutoCode() { return Ask(getters_.autoCode); }
    static bool EscExit() { return Ask(getters_.escExit); }
    static bool BackupCopies() { return Ask(getters_.backupCopies); }
    static TextEncoding NewDocumentEncoding() {
        return getters_.newDocumentEncoding ? getters_.newDocumentEncoding() : TextEncoding::Cp1251;
    }

private:
    static bool Ask(bool (*getter)()) { return getter && getter(); }
    static inline Getters getters_;
};

inline void AppOptions::Install(const Getters& getters) { getters_ = getters; }

} // namespace bq

#pragma once
// The program's options, one typed getter each. Every getter reads the option's
// control in the options window at the moment it is called, so a change shows at
// once and nothing caches it; before that window exists the default is returned.
// Only src/settings/ knows the window's widgets; everyone else asks here.
#include "core/codec/TextEncoding.h"

#include <QString>

namespace bq {

class Options {
public:
    // Param.ini [OPTIONS]
    static bool AutoDeact();     // save when the focus moves to one of the program's windows
    static bool AutoExit();      // closing saves a titled document without asking
    static bool AutoCode();      // detect the code page after the Open command
    // The encoding a new (untitled) document is written in: Windows-1251 unless chosen otherwise.
    static TextEncoding NewDocumentEncoding();
    static bool EscExit();       // Esc ends the program
    static QString OriginDir();  // the quotations file
    static bool OkRep();         // auto-replace on
    static bool AutoInsertOk();  // completion popup on
    static int RelevCompare();   // RELEV_COMPARE, percent
    static int RelevLen();       // RELEV_LEN, phrase length
    static bool EnablePlugins(); // ENABLE_PLUGINS
    // Param.ini [OPTIONS] Script: the macro script F9 runs, a file of the Scripts
    // folder; empty when none is chosen. Setting it writes Param.ini at once.
    static QString Script();
    static bool SetScript(const QString& name, QString* error = nullptr);
    // Param.ini [FORMAT] Param: the date and time picture.
    static QString DateFormat();
    // The user's store.
    static bool AutoSaveOn();     // CheckBox1
    static int AutoSaveMinutes(); // SpinSave
    static bool BackupCopies();   // CheckBox2: Save As writes a ".bak" copy too
    // The differences of the compare split: letter case and blanks ignored.
    // Set from their menu items too, and stored at once.
    static bool DiffIgnoreCase();
    static bool DiffIgnoreBlanks();
    static void SetDiffIgnoreCase(bool on);
    static void SetDiffIgnoreBlanks(bool on);
    // Not stored: external programs receive the selected text.
    static bool RunParams();
};

} // namespace bq

#pragma once
// The table of stored options: one row per value kept in Param.ini or in the
// user's store, with its section, key, default, range and the control that
// edits it. Loading and storing are loops over this table, so each key is
// spelled once, here.
#include <QString>
#include <span>

class QWidget;

namespace bq {

class TOptionsForm;

enum class OptionStore { ParamIni, User };

enum class OptionKind {
    Check,      // QCheckBox checked state
    Number,     // QSpinBox value, clamped to [min, max]
    Text,       // QLineEdit text (Windows-1251 in Param.ini)
    Path,       // QLineEdit text (file-system encoding in Param.ini)
    Color,      // ColorPickerButton colour
    FontName,   // QFontComboBox text
    Enabled,    // a widget's enabled state
    Choice,     // QComboBox index, clamped to [min, max], stored as a number
};

struct OptionRow {
    OptionStore store;
    const char* section; // Param.ini section; the user's store has one section
    const char* key;
    OptionKind kind;
    int def;             // Check, Number, Enabled
    const char* text;    // Text default
    int min, max;        // Number range
    QWidget* (*control)(const TOptionsForm&);
};

std::span<const OptionRow> OptionRows();
// The row of `key` (a logic error when there is none).
const OptionRow& OptionRowOf(const char* key);

// Reading and writing one row's control, in the store's text forms.
bool CheckOf(const OptionRow& row, const TOptionsForm& form);
int NumberOf(const OptionRow& row, const TOptionsForm& form);
QString TextOf(const OptionRow& row, const TOptionsForm& form);

} // namespace bq

/*
 * Ties each stored setting to the control that edits it and answers questions about settings from
 * those controls. A getter finds its row by key, asks the row's control function for the widget in
 * the options window and reads the widget; while OptionsForm is null it falls back to a default.
 * The controls are therefore the live values, and an edit in the window is visible to the getters
 * before it is stored. Setters change the control first and store afterwards. Widgets are reached
 * by unchecked casts, so a row's kind must match the class of its control.
 */
#include "settings/OptionTable.h"

#include "settings/ColorPicker.h"
#include <QLabel>

#include "settings/Options.h"
#include "settings/SpellingOptions.h"
#include "settings/OptionsForm.h"
#include "settings/ParamIni.h"
#include "platform/Dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <climits>
#include <cstring>
#include <stdexcept>

namespace bq {

namespace {

// A lambda without captures converts to the plain function pointer that a row holds. Here the
// control is a member of the window class, so a misspelled name doesn't compile. The variant below
// searches by object name at run time and gives null when no such child exists.
#define BQ_CONTROL(name) [](const TOptionsForm& f) -> QWidget* { return f.name; }
// Controls built outside the window's class (the spelling group), found by name.
#define BQ_NAMED_CONTROL(name) [](const TOptionsForm& f) -> QWidget* { return f.findChild<QWidget*>(#name); }

// A row lists store, section, key, kind, numeric default, text default, minimum, maximum and
// control: RELEV_COMPARE starts at 40 with a range of 1 to 100. The upper limit of SpinSave_Value,
// INT_MAX / 60000, is 35791, the largest number of minutes whose milliseconds still fit an int.
constexpr auto P = OptionStore::ParamIni;
constexpr auto U = OptionStore::User;
constexpr const char* kOptions = "OPTIONS";
constexpr const char* kFormat = "FORMAT";
constexpr const char* kUser = "TOptionsForm";

// Param.ini rows in file order; user-store rows in the order they are stored.
const OptionRow kRows[] = {
    {P, kFormat, "Param", OptionKind::Text, 0, kDefaultDateFormat, 0, 0, BQ_CONTROL(DateEdit1)},
    {P, kOptions, "AutoDeact", OptionKind::Check, 0, nullptr, 0, 0, BQ_CONTROL(AutoDeact)},
    {P, kOptions, "AutoExit", OptionKind::Check, 0, nullptr, 0, 0, BQ_CONTROL(AutoExit)},
    {P, kOptions, "AutoCode", OptionKind::Check, 0, nullptr, 0, 0, BQ_CONTROL(AutoCode)},
    // The TextEncoding of new documents, by its number; 0 is Windows-1251.
    {P, kOptions, "NewEncoding", OptionKind::Choice, 0, nullptr, 0, 4, BQ_CONTROL(NewEncoding)},
    {P, kOptions, "EscExit", OptionKind::Check, 0, nullptr, 0, 0, BQ_CONTROL(EscExit)},
    // The default is origin.lst in the program folder, filled in when read.
    {P, kOptions, "OriginDir", OptionKind::Path, 0, nullptr, 0, 0, BQ_CONTROL(FilenameEdit2)},
    {P, kOptions, "OkRep", OptionKind::Check, 0, nullptr, 0, 0, BQ_CONTROL(OkRep)},
    {P, kOptions, "AutoInsertOk", OptionKind::Check, 0, nullptr, 0, 0, BQ_CONTROL(AutoInsertOk)},
    {P, kOptions, "RELEV_COMPARE", OptionKind::Number, 40, nullptr, 1, 100, BQ_CONTROL(SpinEdit1)},
    {P, kOptions, "RELEV_LEN", OptionKind::Number, 3, nullptr, 1, 15, BQ_CONTROL(SpinEdit3)},
    {P, kOptions, "ENABLE_PLUGINS", OptionKind::Check, 1, nullptr, 0, 0, BQ_CONTROL(CheckBox4)},
    // The macro script F9 runs: a file name in the Scripts folder; empty for none.
    {P, kOptions, "Script", OptionKind::Path, 0, kDefaultScript, 0, 0, BQ_CONTROL(ScriptName)},

    {U, kUser, "FontComboBox1_FontName", OptionKind::FontName, 0, "", 0, 0, BQ_CONTROL(FontComboBox1)},
    {U, kUser, "CheckBox1_Checked", OptionKind::Check, 0, nullptr, 0, 0, BQ_CONTROL(CheckBox1)},
    {U, kUser, "CheckBox2_Checked", OptionKind::Check, 0, nullptr, 0, 0, BQ_CONTROL(CheckBox2)},
    {U, kUser, "ShowLine_Checked", OptionKind::Check, 1, nullptr, 0, 0, BQ_CONTROL(ShowLine)},
    {U, kUser, "ShowNumber_Checked", OptionKind::Check, 0, nullptr, 0, 0, BQ_CONTROL(ShowNumber)},
    {U, kUser, "SpinEdit2_Value", OptionKind::Number, 10, nullptr, 1, 999, BQ_CONTROL(SpinEdit2)},
    {U, kUser, "SpinSave_Value", OptionKind::Number, 5, nullptr, 1, INT_MAX / 60000, BQ_CONTROL(SpinSave)},
    {U, kUser, "Left_Value", OptionKind::Number, 10, nullptr, INT_MIN, INT_MAX, BQ_CONTROL(Left)},
    {U, kUser, "Right_Value", OptionKind::Number, 1, nullptr, INT_MIN, INT_MAX, BQ_CONTROL(Right)},
    {U, kUser, "Digit_Value", OptionKind::Number, 2, nullptr, INT_MIN, INT_MAX, BQ_CONTROL(Digit)},
    {U, kUser, "ColorPan_SelectionColor", OptionKind::Color, 0, nullptr, 0, 0, BQ_CONTROL(ColorPan)},
    {U, kUser, "ColorPan2_SelectionColor", OptionKind::Color, 0, nullptr, 0, 0, BQ_CONTROL(ColorPan2)},
    {U, kUser, "LineColor_SelectionColor", OptionKind::Color, 0, nullptr, 0, 0, BQ_CONTROL(LineColor)},
    {U, kUser, "Label7_Enabled", OptionKind::Enabled, 0, nullptr, 0, 0, BQ_CONTROL(Label7)},
    {U, kUser, "SpinSave_Enabled", OptionKind::Enabled, 0, nullptr, 0, 0, BQ_CONTROL(SpinSave)},
    {U, kUser, "DiffIgnoreCase_Checked", OptionKind::Check, 0, nullptr, 0, 0, BQ_CONTROL(DiffIgnoreCase)},
    {U, kUser, "DiffIgnoreBlanks_Checked", OptionKind::Check, 0, nullptr, 0, 0, BQ_CONTROL(DiffIgnoreBlanks)},
    // Spelling: on unless no dictionary is installed (the getter asks that too).
    {U, kUser, "SpellCheck_Checked", OptionKind::Check, 1, nullptr, 0, 0, BQ_NAMED_CONTROL(SpellCheck)},
    {U, kUser, "SpellRussian_Checked", OptionKind::Check, 1, nullptr, 0, 0, BQ_NAMED_CONTROL(SpellRussian)},
    {U, kUser, "SpellEnglish_Checked", OptionKind::Check, 1, nullptr, 0, 0, BQ_NAMED_CONTROL(SpellEnglish)},
    {U, kUser, "SpellCapitals_Checked", OptionKind::Check, 1, nullptr, 0, 0, BQ_NAMED_CONTROL(SpellCapitals)},
    {U, kUser, "SpellDigits_Checked", OptionKind::Check, 1, nullptr, 0, 0, BQ_NAMED_CONTROL(SpellDigits)},
};

#undef BQ_CONTROL
#undef BQ_NAMED_CONTROL

} // namespace

// The span refers to a static array, so callers may keep it, and references to its rows, for as
// long as the program runs.
std::span<const OptionRow> OptionRows() { return kRows; }

// Compares the text of the keys and returns the first match in table order, without looking at the
// store or section. A key must therefore be unique across both stores.
const OptionRow& OptionRowOf(const char* key) {
    for (const OptionRow& r : kRows)
        if (std::strcmp(r.key, key) == 0) return r;
    // An unknown key is a programming error, so it throws instead of passing for a default. The
    // compiler can't catch a misspelled key; it shows only when the getter using it runs.
    throw std::logic_error(std::string("no option ") + key);
}

// Only for rows whose control is a QCheckBox: the cast is not verified, and neither is the kind.
bool CheckOf(const OptionRow& row, const TOptionsForm& form) {
    return static_cast<const QCheckBox*>(row.control(form))->isChecked();
}

int NumberOf(const OptionRow& row, const TOptionsForm& form) {
    // A choice is the position in the combo box, which Qt reports as -1 when nothing is selected.
    // Every other kind is taken to be a spin box, so rows such as Color or Check must not come
    // here.
    if (row.kind == OptionKind::Choice) return static_cast<const QComboBox*>(row.control(form))->currentIndex();
    return static_cast<const QSpinBox*>(row.control(form))->value();
}

QString TextOf(const OptionRow& row, const TOptionsForm& form) {
    QWidget* w = row.control(form);
    // The font name is the text shown in the box, with spaces at the ends removed. Other kinds are
    // read as a line edit, and their text is returned untrimmed.
    if (row.kind == OptionKind::FontName) return static_cast<QFontComboBox*>(w)->currentText().trimmed();
    return static_cast<QLineEdit*>(w)->text();
}

// ---------------------------------------------------------------- the typed getters

namespace {
// Without the window the row's numeric default answers: ENABLE_PLUGINS has 1 and gives true,
// AutoExit has 0 and gives false.
bool Check(const char* key) {
    const OptionRow& r = OptionRowOf(key);
    return OptionsForm ? CheckOf(r, *OptionsForm) : r.def != 0;
}
// The numeric counterpart of Check: without the window RELEV_LEN answers 3, the default in its
// row.
int Number(const char* key) {
    const OptionRow& r = OptionRowOf(key);
    return OptionsForm ? NumberOf(r, *OptionsForm) : r.def;
}
} // namespace

bool Options::AutoDeact() { return Check("AutoDeact"); }
bool Options::AutoExit() { return Check("AutoExit"); }
bool Options::AutoCode() { return Check("AutoCode"); }
// The combo box position is cast straight to the enumeration, so the order of the box's items must
// follow the numbers of TextEncoding.
TextEncoding Options::NewDocumentEncoding() {
    return static_cast<TextEncoding>(Number("NewEncoding"));
}
bool Options::EscExit() { return Check("EscExit"); }
bool Options::OkRep() { return Check("OkRep"); }
bool Options::AutoInsertOk() { return Check("AutoInsertOk"); }
int Options::RelevCompare() { return Number("RELEV_COMPARE"); }
int Options::RelevLen() { return Number("RELEV_LEN"); }
bool Options::EnablePlugins() { return Check("ENABLE_PLUGINS"); }
// The switch and the interval are separate rows. Without the window they answer off and 5 minutes.
bool Options::AutoSaveOn() { return Check("CheckBox1_Checked"); }
int Options::AutoSaveMinutes() { return Number("SpinSave_Value"); }
bool Options::BackupCopies() { return Check("CheckBox2_Checked"); }
bool Options::DiffIgnoreCase() { return Check("DiffIgnoreCase_Checked"); }
bool Options::DiffIgnoreBlanks() { return Check("DiffIgnoreBlanks_Checked"); }

namespace {
// A check box of the options window set from elsewhere (a menu item), stored
// at once: the window reloads its stored values each time it opens.
void SetCheck(const char* key, bool on) {
    // Without the window there is no control to hold the value, so the call does nothing.
    if (!OptionsForm) return;
    static_cast<QCheckBox*>(OptionRowOf(key).control(*OptionsForm))->setChecked(on);
    QString error;
    // The box is changed before storing and isn't set back on failure: the getters keep returning
    // the new state even though the user has been shown an error.
    if (!OptionsForm->StoreRegistry(&error)) dialogs().Error(error);
}
} // namespace

void Options::SetDiffIgnoreCase(bool on) { SetCheck("DiffIgnoreCase_Checked", on); }
void Options::SetDiffIgnoreBlanks(bool on) { SetCheck("DiffIgnoreBlanks_Checked", on); }
// These five rows all have 1 as their default, so without the window each spelling getter answers
// true.
bool SpellingOptions::AsYouType() { return Check("SpellCheck_Checked"); }
bool SpellingOptions::Russian() { return Check("SpellRussian_Checked"); }
bool SpellingOptions::English() { return Check("SpellEnglish_Checked"); }
bool SpellingOptions::SkipCapitals() { return Check("SpellCapitals_Checked"); }
bool SpellingOptions::SkipDigits() { return Check("SpellDigits_Checked"); }

// The row carries no default text because the path depends on the program folder, so the fallback
// is worked out at the time of the call.
QString Options::OriginDir() {
    return OptionsForm ? TextOf(OptionRowOf("OriginDir"), *OptionsForm) : DefaultOriginPath();
}

QString Options::Script() {
    return OptionsForm ? TextOf(OptionRowOf("Script"), *OptionsForm) : QString::fromUtf8(kDefaultScript);
}

// Stores one key instead of the whole table. Without the window nothing is changed or written, and
// the result is still true, so success alone doesn't prove that the name was saved.
bool Options::SetScript(const QString& name, QString* error) {
    if (!OptionsForm) return true;
    // The field has to be set first: the call below is given only the form and the key, not the
    // new name.
    OptionsForm->ScriptName->setText(name);
    return WriteParamIniKey(*OptionsForm, "Script", error);
}

// The fallback is the same constant that the Param row holds as its default text, so the two
// agree.
QString Options::DateFormat() {
    return OptionsForm ? TextOf(OptionRowOf("Param"), *OptionsForm) : QString::fromLatin1(kDefaultDateFormat);
}

// This box has no row in the table and is read directly. The null test comes first, so the answer
// is false while there is no window.
bool Options::RunParams() { return OptionsForm && OptionsForm->RunParams->isChecked(); }

} // namespace bq

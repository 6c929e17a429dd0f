/*
 * Carries option values between the controls of the options window and Param.ini. The option table
 * drives both directions: a row gives the section, key, kind, default and control, so the loops
 * here hold no list of keys, and rows kept in another store are skipped. ReadParamIni fills the
 * controls. WriteParamIni checks the texts in one pass, sets the values in an IniFile in a second,
 * and then writes the file; WriteParamIniKey stores a single key.
 */
#include "settings/ParamIni.h"

#include "core/formats/IniFile.h"
#include "platform/Codec.h"
#include "platform/FileNames.h"
#include "platform/ProgramFolder.h"
#include "settings/ConfigFiles.h"
#include "settings/OptionTable.h"
#include "settings/OptionsForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QSpinBox>
#include <algorithm>

namespace bq {

namespace {

// Paths are kept in the file system's encoding, other texts in Windows-1251.
std::string PathBytes(const QString& path) {
    return LocalFileName(path);
}
QString PathFromBytes(const std::string& bytes) {
    return FileNameFromLocal(bytes);
}

} // namespace

QString ParamIniPath() {
    return ProgramFile(QStringLiteral("Param.ini"));
}

QString DefaultOriginPath() {
    return ProgramFile(QStringLiteral("origin.lst"));
}

void ReadParamIni(TOptionsForm& f) {
    const IniFile ini(PathBytes(ParamIniPath()), IniQuoting::Verbatim);
    for (const OptionRow& row : OptionRows()) {
        if (row.store != OptionStore::ParamIni) continue;
        QWidget* w = row.control(f);
        // The casts below are unchecked, so a row's kind must match the widget class that its
        // control returns.
        switch (row.kind) {
        case OptionKind::Check:
            static_cast<QCheckBox*>(w)->setChecked(ini.ReadBool(row.section, row.key, row.def != 0));
            break;
        case OptionKind::Number:
            // Out-of-range numbers are brought into the option's range.
            static_cast<QSpinBox*>(w)->setValue(
                std::clamp(ini.ReadInteger(row.section, row.key, row.def), row.min, row.max));
            break;
        case OptionKind::Choice:
            // With a range of 0 to 3, a stored 7 selects index 3 and a stored -1 selects index 0.
            static_cast<QComboBox*>(w)->setCurrentIndex(
                std::clamp(ini.ReadInteger(row.section, row.key, row.def), row.min, row.max));
            break;
        case OptionKind::Text: {
            auto* edit = static_cast<QLineEdit*>(w);
            // The default is decoded just like a stored value, so it has to be in the file's text
            // encoding.
            edit->setText(ToQt(ini.ReadString(row.section, row.key, row.text)));
            edit->setCursorPosition(0);
            break;
        }
        case OptionKind::Path: {
            auto* edit = static_cast<QLineEdit*>(w);
            // A path row without a text of its own falls back to origin.lst. The default is turned
            // into file system bytes first, because the result of ReadString is decoded from them
            // either way.
            const QString def = row.text ? QString::fromUtf8(row.text) : DefaultOriginPath();
            edit->setText(PathFromBytes(ini.ReadString(row.section, row.key, PathBytes(def))));
            edit->setCursorPosition(0);
            break;
        }
        default: break;
        }
    }
}

bool WriteParamIni(const TOptionsForm& f, QString* error) {
    const QString path = ParamIniPath();
    // Checked before anything changes, so a refused value can't leave a half-written file.
    for (const OptionRow& row : OptionRows()) {
        if (row.store != OptionStore::ParamIni) continue;
        if (row.kind != OptionKind::Text && row.kind != OptionKind::Path) continue;
        const QString v = TextOf(row, f);
        // Converts to Windows-1251 and back: a character the code page lacks comes back changed,
        // so the value is refused. Paths are exempt, being stored in another encoding.
        if (row.kind == OptionKind::Text && ToQt(FromQt(v)) != v) {
            if (error)
                *error =
                    QStringLiteral("Формат даты \"%1\" содержит символы, которых нет в кодировке Windows-1251.")
                        .arg(v);
            return false;
        }
        // An INI value ends with its line, so the rest of such a value would be read as a separate
        // line.
        if (v.contains('\r') || v.contains('\n')) {
            if (error) *error = CreateErrorText(path, QStringLiteral("A value holds a line break."));
            return false;
        }
    }
    IniFile ini(PathBytes(path), IniQuoting::Verbatim);
    bool ok = true;
    for (const OptionRow& row : OptionRows()) {
        // After the first failed write the other rows are passed over, so LastError still tells of
        // that one.
        if (row.store != OptionStore::ParamIni || !ok) continue;
        switch (row.kind) {
        case OptionKind::Check: ok = ini.WriteBool(row.section, row.key, CheckOf(row, f)); break;
        case OptionKind::Number:
        case OptionKind::Choice: ok = ini.WriteInteger(row.section, row.key, NumberOf(row, f)); break;
        case OptionKind::Text: ok = ini.WriteString(row.section, row.key, FromQt(TextOf(row, f))); break;
        case OptionKind::Path: ok = ini.WriteString(row.section, row.key, PathBytes(TextOf(row, f))); break;
        default: break;
        }
    }
    if (!ok) {
        if (error) *error = CreateErrorText(path, QString::fromStdString(ini.LastError()));
        return false;
    }
    const IoResult r = ini.UpdateFile();
    if (!r && error) *error = CreateErrorText(path, QString::fromLocal8Bit(r.error.c_str()));
    return r.ok;
}

bool WriteParamIniKey(const TOptionsForm& f, const char* key, QString* error) {
    const QString path = ParamIniPath();
    // The row's kind decides just the encoding here: file system bytes for a path, Windows-1251
    // otherwise. The value is taken as text and written as a string.
    const OptionRow& row = OptionRowOf(key);
    const QString v = TextOf(row, f);
    if (v.contains('\r') || v.contains('\n')) {
        if (error) *error = CreateErrorText(path, QStringLiteral("A value holds a line break."));
        return false;
    }
    IniFile ini(PathBytes(path), IniQuoting::Verbatim);
    if (!ini.WriteString(row.section, row.key, row.kind == OptionKind::Path ? PathBytes(v) : FromQt(v))) {
        if (error) *error = CreateErrorText(path, QString::fromStdString(ini.LastError()));
        return false;
    }
    const IoResult r = ini.UpdateFile();
    if (!r && error) *error = CreateErrorText(path, QString::fromLocal8Bit(r.error.c_str()));
    return r.ok;
}

} // namespace bq

#include "settings/ParamIni.h"

#include "core/formats/IniFile.h"
#include "platform/Codec.h"
#include "platform/ProgramFolder.h"
#include "settings/ConfigFiles.h"
#include "settings/OptionsForm.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QSpinBox>

namespace bq {

namespace {

constexpr const char* kFormat = "FORMAT";
constexpr const char* kOptions = "OPTIONS";

// The [OPTIONS] check boxes in file order, each with its default.
struct BoolKey {
    const char* key;
    QCheckBox* TOptionsForm::*control;
    bool def;
};
const BoolKey kBoolsBeforeOrigin[] = {
    {"AutoDeact", &TOptionsForm::AutoDeact, false},
    {"AutoExit", &TOptionsForm::AutoExit, false},
    {"AutoCode", &TOptionsForm::AutoCode, false},
    {"EscExit", &TOptionsForm::EscExit, false},
};
const BoolKey kBoolsAfterOrigin[] = {
    {"OkRep", &TOptionsForm::OkRep, false},
    {"AutoInsertOk", &TOptionsForm::AutoInsertOk, false},
};

// Paths are kept in the file system's encoding, other texts in Windows-1251.
std::string PathBytes(const QString& path) {
    return QFile::encodeName(path).toStdString();
}
QString PathFromBytes(const std::string& bytes) {
    return QFile::decodeName(QByteArray::fromStdString(bytes));
}

} // namespace

QString ParamIniPath() {
    return ProgramFile(QStringLiteral("Param.ini"));
}

void ReadParamIni(TOptionsForm& f) {
    const IniFile ini(PathBytes(ParamIniPath()), IniQuoting::Verbatim);
    f.DateEdit1->setText(ToQt(ini.ReadString(kFormat, "Param", kDefaultDateFormat)));
    for (const BoolKey& b : kBoolsBeforeOrigin)
        (f.*b.control)->setChecked(ini.ReadBool(kOptions, b.key, b.def));
    const QString origin = ProgramFile(QStringLiteral("origin.lst"));
    f.FilenameEdit2->setText(PathFromBytes(ini.ReadString(kOptions, "OriginDir", PathBytes(origin))));
    for (const BoolKey& b : kBoolsAfterOrigin)
        (f.*b.control)->setChecked(ini.ReadBool(kOptions, b.key, b.def));
    // Out-of-range numbers are brought into the spin editors' ranges.
    f.SpinEdit1->setValue(ini.ReadInteger(kOptions, "RELEV_COMPARE", 40));
    f.SpinEdit3->setValue(ini.ReadInteger(kOptions, "RELEV_LEN", 3));
    f.CheckBox4->setChecked(ini.ReadBool(kOptions, "ENABLE_PLUGINS", true));
    f.DateEdit1->setCursorPosition(0);
    f.FilenameEdit2->setCursorPosition(0);
}

bool WriteParamIni(const TOptionsForm& f, QString* error) {
    const QString path = ParamIniPath();
    const QString format = f.DateEdit1->text();
    if (ToQt(FromQt(format)) != format) {
        if (error)
            *error =
                QStringLiteral("Формат даты \"%1\" содержит символы, которых нет в кодировке Windows-1251.")
                    .arg(format);
        return false;
    }
    // Checked before anything changes, so a refused value can't leave a half-written file.
    for (const QString& v : {format, f.FilenameEdit2->text()}) {
        if (v.contains('\r') || v.contains('\n')) {
            if (error) *error = CreateErrorText(path, QStringLiteral("A value holds a line break."));
            return false;
        }
    }
    IniFile ini(PathBytes(path), IniQuoting::Verbatim);
    bool ok = ini.WriteString(kFormat, "Param", FromQt(format));
    for (const BoolKey& b : kBoolsBeforeOrigin)
        ok = ok && ini.WriteBool(kOptions, b.key, (f.*b.control)->isChecked());
    ok = ok && ini.WriteString(kOptions, "OriginDir", PathBytes(f.FilenameEdit2->text()));
    for (const BoolKey& b : kBoolsAfterOrigin)
        ok = ok && ini.WriteBool(kOptions, b.key, (f.*b.control)->isChecked());
    ok = ok && ini.WriteInteger(kOptions, "RELEV_COMPARE", f.SpinEdit1->value());
    ok = ok && ini.WriteInteger(kOptions, "RELEV_LEN", f.SpinEdit3->value());
    ok = ok && ini.WriteBool(kOptions, "ENABLE_PLUGINS", f.CheckBox4->isChecked());
    if (!ok) {
        if (error) *error = CreateErrorText(path, QString::fromStdString(ini.LastError()));
        return false;
    }
    const IoResult r = ini.UpdateFile();
    if (!r && error) *error = CreateErrorText(path, QString::fromLocal8Bit(r.error.c_str()));
    return r.ok;
}

} // namespace bq

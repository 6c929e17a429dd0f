#pragma once
// The text forms in which the settings stores keep control properties: colours as
// signed decimal 0x00BBGGRR values, booleans as "True"/"False", fonts as one value
// per property (Charset, Color, Height, Name, Pitch, Size, Style).
//
// PropertyStore is one section of such a store. The user's stores (the registry
// stand-in and the main window's store) are UTF-8 INI files of our own; values are
// written so that they read back exactly.
#include "core/formats/IniFile.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <memory>
#include <optional>

namespace bq {

// 0x00BBGGRR as the Windows colour type holds it.
int ToTColor(const QColor& color);
// Invalid (and so ignored by readers) for system colours and values outside 24 bits.
QColor FromTColor(int value);

QString BoolText(bool value); // "True" / "False"

class PropertyStore {
public:
    PropertyStore(const QString& path, const char* section);
    ~PropertyStore();

    // Each reader gives nothing when the value is missing or not of its type.
    std::optional<QString> String(const QString& name) const;
    std::optional<bool> Bool(const QString& name) const;
    std::optional<int> Int(const QString& name) const;
    std::optional<QColor> Color(const QString& name) const;
    // Changes `font` and `color` by the values present under prefix + property name;
    // false when none was present.
    bool Font(const QString& prefix, QFont& font, QColor& color) const;

    // Writers return false when the value can't be stored.
    bool SetString(const QString& name, const QString& value);
    bool SetBool(const QString& name, bool value);
    bool SetInt(const QString& name, int value);
    bool SetColor(const QString& name, const QColor& color);
    bool SetFont(const QString& prefix, const QFont& font, const QColor& color);

    // Writes the file atomically; on failure *error says why. (Pending changes are
    // also written when the store is destroyed, as the INI class does.)
    bool Update(QString* error);
    IniFile& Ini() { return *ini_; }

private:
    std::unique_ptr<IniFile> ini_;
    std::string section_;
    bool refused_ = false;
    QString refusal_;
};

} // namespace bq

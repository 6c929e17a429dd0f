/*
 * Converts settings values to and from the text kept in one section of an INI file. The setters
 * for single values end in SetString, which remembers the first refusal until Update reports it,
 * and SetFont is built from them. The readers tell a missing value from a stored one, so callers
 * can keep their own defaults. Setters change the INI object; Update is the step that writes the
 * file and reports failure.
 */
#include "settings/StoredValues.h"
#include "core/formats/StoredValueText.h"
#include "platform/FileNames.h"

#include <QFile>
#include <QStringList>

namespace bq {

int ToTColor(const QColor& color) {
    const QColor c = color.toRgb();
    // Red is the lowest byte: red 255, green 128 and blue 0 give 255 + 32768 = 33023. Alpha isn't
    // kept.
    return c.red() | (c.green() << 8) | (c.blue() << 16);
}

QColor FromTColor(int value) {
    const std::optional<std::uint32_t> c = StoredColor(value);
    if (!c) return QColor();
    return QColor(*c & 0xFF, (*c >> 8) & 0xFF, (*c >> 16) & 0xFF);
}

QString BoolText(bool value) {
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

namespace {
std::string Utf8(const QString& s) {
    return s.toStdString();
}
} // namespace

PropertyStore::PropertyStore(const QString& path, const char* section)
    : ini_(std::make_unique<IniFile>(LocalFileName(path), IniQuoting::Preserve)),
      section_(section) {}

PropertyStore::~PropertyStore() = default;

std::optional<QString> PropertyStore::String(const QString& name) const {
    // Tested first, so that a missing value isn't taken for an empty one.
    if (!ini_->ValueExists(section_, Utf8(name))) return std::nullopt;
    return QString::fromStdString(ini_->ReadString(section_, Utf8(name)));
}

std::optional<bool> PropertyStore::Bool(const QString& name) const {
    if (!ini_->ValueExists(section_, Utf8(name))) return std::nullopt;
    return StoredBool(ini_->ReadString(section_, Utf8(name)));
}

std::optional<int> PropertyStore::Int(const QString& name) const {
    return StoredInt(*ini_, section_, Utf8(name));
}

std::optional<QColor> PropertyStore::Color(const QString& name) const {
    const auto v = Int(name);
    if (!v) return std::nullopt;
    const QColor c = FromTColor(*v);
    if (!c.isValid()) return std::nullopt;
    return c;
}

// Each property is applied on its own, so a store with just some of them changes those and leaves
// the rest of font and color as passed in.
bool PropertyStore::Font(const QString& prefix, QFont& font, QColor& color) const {
    bool any = false;
    if (auto name = String(prefix + "Name"); name && !name->isEmpty()) {
        font.setFamily(*name);
        any = true;
    }
    if (auto points = StoredPointSize(Int(prefix + "Size"), Int(prefix + "Height"))) {
        font.setPointSize(*points);
        any = true;
    }
    if (auto c = Color(prefix + "Color")) {
        color = *c;
        any = true;
    }
    if (auto text = String(prefix + "Style")) {
        // The four style flags change together or, when the text can't be parsed, not at all.
        if (const std::optional<StoredFontStyle> style = ParseStoredFontStyle(Utf8(*text))) {
            font.setBold(style->bold);
            font.setItalic(style->italic);
            font.setUnderline(style->underline);
            font.setStrikeOut(style->strikeOut);
            any = true;
        }
    }
    return any;
}

bool PropertyStore::SetString(const QString& name, const QString& value) {
    // A line break can't be kept in a line-based store; a font name never holds one.
    QString v = value;
    v.replace('\r', ' ').replace('\n', ' ');
    if (ini_->WriteString(section_, Utf8(name), Utf8(v))) return true;
    // Later refusals don't overwrite the first message.
    if (!refused_) refusal_ = QString::fromStdString(ini_->LastError());
    refused_ = true;
    return false;
}

bool PropertyStore::SetBool(const QString& name, bool value) {
    return SetString(name, BoolText(value));
}
bool PropertyStore::SetInt(const QString& name, int value) {
    return SetString(name, QString::number(value));
}
bool PropertyStore::SetColor(const QString& name, const QColor& color) {
    return SetInt(name, ToTColor(color));
}

bool PropertyStore::SetFont(const QString& prefix, const QFont& font, const QColor& color) {
    // pointSize() is -1 for a font set in pixels. Its pixel size is then converted at 96 dots per
    // inch, with 48 added to round to the nearest point: 13 pixels give (936 + 48) / 96 = 10. The
    // lower bound of 1 keeps the size positive.
    const int size = font.pointSize() > 0 ? font.pointSize() : std::max(1, (font.pixelSize() * 72 + 48) / 96);
    const StoredFontStyle style{font.bold(), font.italic(), font.underline(), font.strikeOut()};
    bool ok = SetInt(prefix + "Charset", 1); // the default character set
    // The call stands before "&& ok", so the remaining properties are still set after one has
    // failed.
    ok = SetColor(prefix + "Color", color) && ok;
    ok = SetInt(prefix + "Height", StoredHeight(size)) && ok;
    ok = SetString(prefix + "Name", font.family()) && ok;
    ok = SetString(prefix + "Pitch", QStringLiteral("fpDefault")) && ok;
    ok = SetInt(prefix + "Size", size) && ok;
    ok = SetString(prefix + "Style", QString::fromStdString(StoredFontStyleText(style))) && ok;
    return ok;
}

bool PropertyStore::Update(QString* error) {
    // One refused value makes each later Update of this store fail with the same message, as
    // refused_ is not reset.
    if (refused_) {
        if (error) *error = refusal_;
        return false;
    }
    const IoResult r = ini_->UpdateFile();
    if (!r && error) *error = QString::fromLocal8Bit(r.error.c_str());
    return r.ok;
}

} // namespace bq

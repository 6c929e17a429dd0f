#include "settings/StoredValues.h"
#include "platform/FileNames.h"

#include <QFile>
#include <QStringList>

namespace bq {

int ToTColor(const QColor& color) {
    const QColor c = color.toRgb();
    return c.red() | (c.green() << 8) | (c.blue() << 16);
}

QColor FromTColor(int value) {
    if (value < 0 || value > 0xFFFFFF) return QColor();
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

QString BoolText(bool value) {
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

namespace {
std::string Utf8(const QString& s) {
    return s.toStdString();
}

// Point size <-> the font's height in pixels at 96 dpi, negative as the Windows font keeps it.
int HeightOf(int pointSize) {
    return -((pointSize * 96 + 36) / 72);
}
} // namespace

PropertyStore::PropertyStore(const QString& path, const char* section)
    : ini_(std::make_unique<IniFile>(LocalFileName(path), IniQuoting::Preserve)),
      section_(section) {}

PropertyStore::~PropertyStore() = default;

std::optional<QString> PropertyStore::String(const QString& name) const {
    if (!ini_->ValueExists(section_, Utf8(name))) return std::nullopt;
    return QString::fromStdString(ini_->ReadString(section_, Utf8(name)));
}

std::optional<bool> PropertyStore::Bool(const QString& name) const {
    const auto s = String(name);
    if (!s) return std::nullopt;
    if (s->compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return true;
    if (s->compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) return false;
    return std::nullopt;
}

std::optional<int> PropertyStore::Int(const QString& name) const {
    if (!ini_->ValueExists(section_, Utf8(name))) return std::nullopt;
    // Two different defaults tell a number from junk.
    const int a = ini_->ReadInteger(section_, Utf8(name), 0);
    const int b = ini_->ReadInteger(section_, Utf8(name), 1);
    if (a != b) return std::nullopt;
    return a;
}

std::optional<QColor> PropertyStore::Color(const QString& name) const {
    const auto v = Int(name);
    if (!v) return std::nullopt;
    const QColor c = FromTColor(*v);
    if (!c.isValid()) return std::nullopt;
    return c;
}

bool PropertyStore::Font(const QString& prefix, QFont& font, QColor& color) const {
    bool any = false;
    if (auto name = String(prefix + "Name"); name && !name->isEmpty()) {
        font.setFamily(*name);
        any = true;
    }
    if (auto size = Int(prefix + "Size"); size && *size > 0 && *size < 1000) {
        font.setPointSize(*size);
        any = true;
    } else if (auto height = Int(prefix + "Height"); height && *height < 0 && *height > -1000) {
        font.setPointSize(std::max(1, (-*height * 72 + 48) / 96));
        any = true;
    }
    if (auto c = Color(prefix + "Color")) {
        color = *c;
        any = true;
    }
    if (auto style = String(prefix + "Style"); style && style->startsWith('[') && style->endsWith(']')) {
        const QStringList parts = style->mid(1, style->size() - 2).split(',', Qt::SkipEmptyParts);
        auto has = [&](const char* n) {
            for (const QString& p : parts)
                if (p.trimmed().compare(QLatin1String(n), Qt::CaseInsensitive) == 0) return true;
            return false;
        };
        font.setBold(has("fsBold"));
        font.setItalic(has("fsItalic"));
        font.setUnderline(has("fsUnderline"));
        font.setStrikeOut(has("fsStrikeOut"));
        any = true;
    }
    return any;
}

bool PropertyStore::SetString(const QString& name, const QString& value) {
    // A line break can't be kept in a line-based store; a font name never holds one.
    QString v = value;
    v.replace('\r', ' ').replace('\n', ' ');
    if (ini_->WriteString(section_, Utf8(name), Utf8(v))) return true;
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
    const int size = font.pointSize() > 0 ? font.pointSize() : std::max(1, (font.pixelSize() * 72 + 48) / 96);
    QStringList style;
    if (font.bold()) style << QStringLiteral("fsBold");
    if (font.italic()) style << QStringLiteral("fsItalic");
    if (font.underline()) style << QStringLiteral("fsUnderline");
    if (font.strikeOut()) style << QStringLiteral("fsStrikeOut");
    bool ok = SetInt(prefix + "Charset", 1); // the default character set
    ok = SetColor(prefix + "Color", color) && ok;
    ok = SetInt(prefix + "Height", HeightOf(size)) && ok;
    ok = SetString(prefix + "Name", font.family()) && ok;
    ok = SetString(prefix + "Pitch", QStringLiteral("fpDefault")) && ok;
    ok = SetInt(prefix + "Size", size) && ok;
    ok = SetString(prefix + "Style", '[' + style.join(',') + ']') && ok;
    return ok;
}

bool PropertyStore::Update(QString* error) {
    if (refused_) {
        if (error) *error = refusal_;
        return false;
    }
    const IoResult r = ini_->UpdateFile();
    if (!r && error) *error = QString::fromLocal8Bit(r.error.c_str());
    return r.ok;
}

} // namespace bq

/*
 * Converts text between the core's Windows-1251 bytes and the widgets' UTF-16. Going to Qt keeps
 * one unit per byte; coming back can shorten the text, because a surrogate pair becomes a single
 * '?'. Error texts are first tested as UTF-8 and only then read as Windows-1251.
 */
#include "platform/Codec.h"

#include "core/codec/Cp1251.h"
#include "core/codec/TextEncoding.h"
#include "core/codepages/Utf8Check.h"

#include <cstring>

namespace bq {

QString ToQt(const std::string& cp1251) {
    // Every Windows-1251 character is in the BMP: one UTF-16 unit per byte.
    QString out(static_cast<qsizetype>(cp1251.size()), Qt::Uninitialized);
    // The buffer starts uninitialized, so the loop has to write each of its units.
    QChar* dst = out.data();
    for (size_t i = 0; i < cp1251.size(); ++i)
        dst[i] = QChar(static_cast<char16_t>(Cp1251ToUnicode(static_cast<unsigned char>(cp1251[i]))));
    return out;
}

std::string FromQt(const QString& text) {
    std::string out;
    out.reserve(static_cast<size_t>(text.size()));
    const QChar* src = text.constData();
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        char16_t u = src[i].unicode();
        if (u < 0x80) {
            out += static_cast<char>(u);
            continue;
        }
        // "A", "я" and an emoji are four units and come out as three bytes: 41 FF 3F. A lone
        // surrogate does not enter here and goes through the table lookup below.
        if (QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(src[i + 1].unicode())) {
            ++i; // a character outside the BMP: one replacement for the pair
            out += '?';
            continue;
        }
        int b = UnicodeToCp1251(u);
        out += b >= 0 ? static_cast<char>(b) : '?';
    }
    return out;
}

QString ErrorText(const char* what) {
    // strlen needs a non-null, zero-terminated `what`.
    const std::string_view text(what, std::strlen(what));
    if (IsValidUtf8(text)) return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    return ToQt(std::string(text));
}

std::string RegionalDecimalSeparator(const QLocale& locale) {
    return FromQt(locale.decimalPoint());
}

} // namespace bq

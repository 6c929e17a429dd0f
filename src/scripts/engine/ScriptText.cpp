/*
 * Converts text both ways between a script's UTF-16 strings and Windows-1251 bytes. On the way in,
 * bytes go through a lookup table and breaks shrink to one character; on the way out, each break
 * grows to two bytes and the first character without a byte ends the conversion with an exception,
 * so no partial text is returned.
 */
#include "scripts/engine/ScriptText.h"

#include "core/codec/Cp1251.h"

namespace bq {

QString ScriptString(std::string_view cp1251) {
    // Built on the first call and kept, so later calls pay one array read per byte.
    static const char16_t* table = [] {
        static char16_t t[256];
        for (int b = 0; b < 256; ++b)
            t[b] = static_cast<char16_t>(Cp1251ToUnicode(static_cast<unsigned char>(b)));
        return t;
    }();
    // The result is never longer than the input, so this size is enough; the unfilled tail is cut
    // off at the end.
    QString r(static_cast<qsizetype>(cp1251.size()), Qt::Uninitialized);
    char16_t* o = reinterpret_cast<char16_t*>(r.data());
    const auto* s = reinterpret_cast<const unsigned char*>(cp1251.data());
    const std::size_t n = cp1251.size();
    std::size_t k = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char c = s[i];
        if (c == '\r') {
            o[k++] = u'\n';
            if (i + 1 < n && s[i + 1] == '\n') ++i;
            continue;
        }
        o[k++] = table[c];
    }
    r.truncate(static_cast<qsizetype>(k));
    return r;
}

std::string ProgramText(const QString& s) {
    const short* low = Cp1251OfLowCodePoints();
    const char16_t* p = reinterpret_cast<const char16_t*>(s.constData());
    const std::size_t n = static_cast<std::size_t>(s.size());
    std::string r;
    r.resize(n + n / 16 + 16);
    std::size_t k = 0;
    for (std::size_t i = 0; i < n; ++i) {
        // One pass writes at most two bytes (a line break), so room for two is checked before each
        // character.
        if (k + 2 >= r.size()) r.resize(r.size() * 2);
        const char16_t c = p[i];
        if (c < 0x80) {
            if (c == u'\r' || c == u'\n') {
                if (c == u'\r' && i + 1 < n && p[i + 1] == u'\n') ++i;
                r[k++] = '\r';
                r[k++] = '\n';
            } else {
                r[k++] = static_cast<char>(c);
            }
            continue;
        }
        int b = c < 0x500 ? low[c] : UnicodeToCp1251(c);
        if (b < 0) {
            char32_t cp = c;
            // A surrogate pair is joined first so that the message names the whole character and
            // its full code, not half of it.
            if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(p[i + 1]))
                cp = QChar::surrogateToUcs4(c, p[i + 1]);
            const QString hex = QString::number(static_cast<uint>(cp), 16).toUpper().rightJustified(4, QLatin1Char('0'));
            throw ScriptError(QStringLiteral("символа «%1» (U+%2) нет в кодировке Windows-1251")
                                  .arg(QString::fromUcs4(&cp, 1), hex)
                                  .toStdString());
        }
        r[k++] = static_cast<char>(b);
    }
    r.resize(k);
    return r;
}

} // namespace bq

/*
 * Turns UTF-8 into Windows-1251 bytes on an all-or-nothing basis: the conversion gathers the
 * characters that do not fit, and if there are any, their description becomes the message of the
 * thrown error and the bytes are dropped.
 */
#include "app/UnfitText.h"

#include "core/codec/Cp1251.h"

#include <QStringList>

namespace bq {

namespace {
constexpr int kNamedAtMost = 10;

QString Message(const UnfitChars& unfit) {
    return QStringLiteral("Символов, которых нет в кодировке Windows-1251: %1. Команда не выполнена, текст не "
                          "изменён.")
        .arg(DescribeUnfit(unfit));
}
} // namespace

QString DescribeUnfit(const UnfitChars& unfit) {
    QStringList names;
    for (char32_t cp : unfit.distinct) {
        // Ten distinct characters are listed in full; an eleventh turns into "…", while the count
        // in front still covers them all.
        if (names.size() == kNamedAtMost) {
            names << QStringLiteral("…");
            break;
        }
        const QString c = QString::fromUcs4(&cp, 1);
        // A blank would vanish in the list, so a thin space is shown as "U+2009".
        const bool shows = cp != 0xFFFD && QChar::isPrint(cp) && QChar::category(cp) != QChar::Separator_Space;
        names << (shows ? c : QStringLiteral("U+%1").arg(static_cast<uint>(cp), 4, 16, QLatin1Char('0')).toUpper());
    }
    return QStringLiteral("%1 (%2)").arg(unfit.count).arg(names.join(QStringLiteral(", ")));
}

UnfitTextError::UnfitTextError(const UnfitChars& unfit) : std::runtime_error(Message(unfit).toStdString()) {}

std::string FittingCp1251(std::string_view utf8, std::string_view breaks, std::size_t extra) {
    std::string out;
    out.reserve(utf8.size() + extra);
    UnfitChars unfit;
    AppendUtf8ToCp1251(out, utf8, unfit, '?', breaks);
    if (unfit.Any()) throw UnfitTextError(unfit);
    return out;
}

} // namespace bq

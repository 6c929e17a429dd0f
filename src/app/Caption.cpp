/*
 * Composes the longer captions from the shorter ones, so a change of name or version reaches them
 * all; the path is handled as text and its file need not exist.
 */
#include "app/Caption.h"

#include "platform/FileNames.h"

#include <QFileInfo>

namespace bq {

QString ProgramName() { return QStringLiteral("Brisquill QV"); }

QString ProgramCaption() { return ProgramName() + QStringLiteral(" 1.35"); }

QString DocumentCaption(const QString& path) {
    if (path.isEmpty()) return ProgramCaption();
    return ProgramCaption() + QStringLiteral(" - ") + DisplayFileName(QFileInfo(path).fileName());
}

QString ExportedCaption(const QString& path) {
    return QFileInfo(path).fileName() + QStringLiteral(" - ") + ProgramCaption();
}

} // namespace bq

#include "export/DocumentPrinter.h"

#include "app/TextEditor.h"
#include "core/export/StyledText.h"
#include "platform/Dialogs.h"
#include "platform/FileNames.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace bq {

DocumentPrinter::DocumentPrinter() : QsciPrinter(QPrinter::HighResolution) {
    setFullPage(false);
    setPageMargins(QMarginsF(25, 25, 15, 25), QPageLayout::Millimeter);
    setCopyCount(1);
}

bool DocumentPrinter::PrintDocument(TextEditor* editor, const QString& docFileName) {
    setDocName(QString::fromStdString(ExportTitle(docFileName.toStdString())));
    printing_ = true;
    const bool ok = editor->PrintOn(*this);
    printing_ = false;
    return ok;
}

bool DocumentPrinter::PrintOrReport(TextEditor* editor, const QString& docFileName) {
    const QString file = outputFileName();
    // Qt's PDF writer reports no failure to create its file: look for the file.
    if (PrintDocument(editor, docFileName) && (file.isEmpty() || QFileInfo::exists(file))) return true;
    dialogs().Error(file.isEmpty() ? QStringLiteral("Не удалось напечатать документ на принтере \"%1\".").arg(printerName())
                                   : QStringLiteral("Не удалось напечатать документ в файл \"%1\". Проверьте, что папка "
                                                    "существует и в неё можно писать.")
                                         .arg(DisplayFileName(file)));
    return false;
}

QString DocumentPrinter::PdfFileFor(const QString& docFileName) {
    if (docFileName.isEmpty())
        return QDir(QDir::homePath()).filePath(QString::fromStdString(ExportTitle(std::string())) + QStringLiteral(".pdf"));
    const QFileInfo doc(docFileName);
    const QString base = doc.completeBaseName().isEmpty() ? doc.fileName() : doc.completeBaseName();
    return doc.dir().filePath(base + QStringLiteral(".pdf"));
}

void DocumentPrinter::DrawDocument(TextEditor* editor) { editor->PrintOn(*this); }

void DocumentPrinter::formatPage(QPainter&, bool drawing, QRect&, int) {
    // A long document takes a while: keep the windows painted between pages,
    // without taking clicks or keys in the middle of the job.
    if (printing_ && drawing) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace bq

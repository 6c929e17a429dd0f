#include "export/DocumentPrinter.h"

#include "app/TextEditor.h"
#include "core/export/StyledText.h"
#include "platform/Dialogs.h"
#include "platform/FileNames.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QFile>

#include <memory>

namespace bq {

DocumentPrinter::DocumentPrinter() : QsciPrinter(QPrinter::HighResolution) {
    setFullPage(false);
    setPageMargins(QMarginsF(25, 25, 15, 25), QPageLayout::Millimeter);
    setCopyCount(1);
}

bool DocumentPrinter::PrintDocument(TextEditor* editor, const QString& docFileName) {
    setDocName(QString::fromStdString(ExportTitle(docFileName.toStdString())));
    printing_ = true;
    const bool ok = PrintPages(editor);
    printing_ = false;
    return ok;
}

bool DocumentPrinter::PrintOrReport(TextEditor* editor, const QString& docFileName) {
    const QString file = outputFileName();
    // Qt's PDF writer reports no failure to create its file: look for the file.
    if (PrintDocument(editor, docFileName) && (file.isEmpty() || QFileInfo::exists(file))) return true;
    if (stopped_) return false; // the user's own choice: nothing to report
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

void DocumentPrinter::DrawDocument(TextEditor* editor) { PrintPages(editor); }

bool DocumentPrinter::PrintPages(TextEditor* editor) {
    stopped_ = false;
    QElapsedTimer clock;
    clock.start();
    std::unique_ptr<ProgressWindow> progress;
    const auto goOn = [&](double done) {
        if (!progress && clock.elapsed() >= progressAfterMs_)
            progress = dialogs().ShowProgress(printing_ ? QStringLiteral("Печать документа...")
                                                        : QStringLiteral("Подготовка страниц для просмотра..."));
        if (progress && !progress->Step(static_cast<std::uint64_t>(done * 1e6), 1000000)) {
            // A stopped print is aborted as far as the printer allows (Qt's own engines
            // may still hand over the pages already made); the preview keeps its pages.
            if (printing_) abort();
            return false;
        }
        if (progress) return true;
        // Until then the windows are kept painted, without taking clicks or keys in
        // the middle of a print.
        if (printing_) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        return true;
    };
    const TextEditor::PrintResult result = editor->PrintOn(*this, goOn);
    stopped_ = result == TextEditor::PrintResult::Stopped;
    // The PDF writer cannot abort, and finishes the file with the pages made: the file
    // of a stopped job goes.
    if (stopped_ && printing_ && !outputFileName().isEmpty()) QFile::remove(outputFileName());
    return result == TextEditor::PrintResult::Printed;
}

} // namespace bq

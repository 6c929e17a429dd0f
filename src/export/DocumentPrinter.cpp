#include "export/DocumentPrinter.h"

#include "app/TextEditor.h"
#include "core/export/StyledText.h"

#include <QCoreApplication>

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

void DocumentPrinter::DrawDocument(TextEditor* editor) { editor->PrintOn(*this); }

void DocumentPrinter::formatPage(QPainter&, bool drawing, QRect&, int) {
    // A long document takes a while: keep the windows painted between pages,
    // without taking clicks or keys in the middle of the job.
    if (printing_ && drawing) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace bq

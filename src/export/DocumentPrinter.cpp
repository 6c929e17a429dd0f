#include "export/DocumentPrinter.h"

#include "app/TextEditor.h"
#include "core/export/StyledText.h"

#include <QCoreApplication>

namespace bq {

DocumentPrinter::DocumentPrinter() : QsciPrinter(QPrinter::HighResolution) {
    setFullPage(false);
    setPageMargins(QMarginsF(25, 25, 15, 25), QPageLayout::Millimeter);
    setCopyCount(1);
    setWrapMode(QsciScintilla::WrapWord);
}

void DocumentPrinter::Bind(TextEditor* editor, const QString& docFileName) {
    editor->PreparePrinting();
    setDocName(QString::fromStdString(ExportTitle(docFileName.toStdString())));
}

bool DocumentPrinter::PrintDocument(TextEditor* editor, const QString& docFileName) {
    Bind(editor, docFileName);
    printing_ = true;
    const bool ok = printRange(editor) != 0;
    printing_ = false;
    return ok;
}

void DocumentPrinter::DrawDocument(TextEditor* editor) {
    editor->PreparePrinting();
    printRange(editor);
}

void DocumentPrinter::formatPage(QPainter&, bool drawing, QRect&, int) {
    // A long document takes a while: keep the windows painted between pages,
    // without taking clicks or keys in the middle of the job.
    if (printing_ && drawing) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace bq

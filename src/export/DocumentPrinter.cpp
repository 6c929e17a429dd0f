#include "export/DocumentPrinter.h"

#include "app/TextEditor.h"
#include "core/export/StyledText.h"

#include <QCoreApplication>
#include <QPainter>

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
    return printRange(editor) != 0;
}

void DocumentPrinter::DrawDocument(TextEditor* editor, const QString& docFileName, QPainter& painter) {
    Bind(editor, docFileName);
    printRange(editor, painter);
}

void DocumentPrinter::formatPage(QPainter&, bool drawing, QRect&, int) {
    // A long document takes a while: keep the windows painted between pages,
    // without taking clicks or keys in the middle of the job.
    if (drawing) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace bq

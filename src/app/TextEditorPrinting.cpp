// The pane's text laid out on a printer's pages, a page at a time, so that a long
// job can show how far it is and be stopped.
#include "app/EditorWidget.h"

#include <Qsci/qsciprinter.h>
#include <QPainter>

#include <vector>

namespace bq {

namespace {

// One copy of the pages from `start` to `end`; false when `goOn` stopped it or a
// new page could not be begun. `pageUsed` tells whether a page was drawn already,
// in this copy or an earlier one.
bool PrintCopy(QsciScintillaBase* w, QsciPrinter& printer, QPainter& painter, long start, long end, bool& pageUsed,
               const std::function<bool(double)>& goOn, bool& stopped) {
    const QRect paper(0, 0, printer.width(), printer.height());
    const int firstPage = std::max(1, printer.fromPage()), lastPage = printer.toPage();
    const bool reverse = printer.pageOrder() == QPrinter::LastPageFirst;
    const auto layOut = [&](int page, long from, bool draw) {
        QRect area = paper;
        printer.formatPage(painter, draw, area, page);
        return w->SendScintilla(Sci::SCI_FORMATRANGE, draw, &painter, area, from, end);
    };
    const auto ask = [&](double done) {
        if (!goOn || goOn(done)) return true;
        stopped = true;
        return false;
    };
    // Last page first: the pages are laid out (not drawn) to find where each one
    // starts, then drawn from the last; each pass is half the work.
    const double share = reverse ? 0.5 : 1.0;
    std::vector<long> pageStarts;
    long pos = start;
    for (int page = 1; pos < end && (lastPage <= 0 || page <= lastPage); ++page) {
        const bool wanted = page >= firstPage, draw = wanted && !reverse;
        if (draw) {
            if (pageUsed && !printer.newPage()) return false;
            pageUsed = true;
        } else if (wanted) {
            pageStarts.push_back(pos);
        }
        const long next = layOut(page, pos, draw);
        if (next <= pos) break; // nothing more fits: never go round on the same place
        pos = next;
        if (!ask(share * static_cast<double>(pos - start) / static_cast<double>(end - start))) return false;
    }
    for (std::size_t k = pageStarts.size(); k-- > 0;) {
        if (pageUsed && !printer.newPage()) return false;
        pageUsed = true;
        layOut(firstPage + static_cast<int>(k), pageStarts[k], true);
        if (!ask(0.5 + 0.5 * static_cast<double>(pageStarts.size() - k) / static_cast<double>(pageStarts.size())))
            return false;
    }
    return true;
}

} // namespace

TextEditor::PrintResult TextEditor::PrintOn(QsciPrinter& printer, const std::function<bool(double)>& goOn) {
    PreparePrinting();
    printer.setWrapMode(QsciScintilla::WrapWord);
    const long start = 0, end = Send(Sci::SCI_GETLENGTH);
    if (start >= end) return PrintResult::Failed;
    QPainter painter(&printer);
    if (!painter.isActive()) return PrintResult::Failed;
    Send(Sci::SCI_SETPRINTMAGNIFICATION, printer.magnification());
    Send(Sci::SCI_SETPRINTWRAPMODE, printer.wrapMode());

    const int copies = printer.supportsMultipleCopies() ? 1 : std::max(1, printer.copyCount());
    bool pageUsed = false, stopped = false;
    for (int copy = 0; copy < copies; ++copy) {
        const auto copyGoOn = [&](double done) { return !goOn || goOn((copy + done) / copies); };
        if (!PrintCopy(w_, printer, painter, start, end, pageUsed, copyGoOn, stopped))
            return stopped ? PrintResult::Stopped : PrintResult::Failed;
    }
    return PrintResult::Printed;
}

} // namespace bq

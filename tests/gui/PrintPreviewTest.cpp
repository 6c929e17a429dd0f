// Printing, printer setup, the preview window and the about window, through
// their menu items. Pages go to PDF files that poppler's tools read back.
#include "GuiFixture.h"
#include "UrlCatcher.h"

#include "app/AboutBox.h"
#include "export/DocumentPrinter.h"
#include "export/PreviewForm.h"
#include "export/PrintCommands.h"
#include "platform/Shell.h"

#include <QDesktopServices>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QGraphicsView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QUrl>

using namespace bqtest;
using bq::PreviewForm;

namespace {

// Output of a program, or a null string when it could not run or failed.
QString RunTool(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    // waitForFinished also returns false when the program could not start, so a missing tool, a
    // run over 30 seconds, a crash and an error code all end in the null string.
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return QString();
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    // Callers can therefore use isNull to tell a failed run from one without output.
    return out.isNull() ? QString(QLatin1String("")) : out; // ran fine, printed nothing
}

// One tool stands for the set, as poppler-utils provides pdfinfo, pdftotext and pdftoppm together.
bool HavePoppler() { return !QStandardPaths::findExecutable("pdfinfo").isEmpty(); }

QString Info(const QString& pdf, const QString& key) {
    // With MultilineOption the anchors match at every line of the output. The key goes into the
    // pattern as it is, so it must not contain regular expression characters. If the tool fails or
    // the key is absent, the result is an empty string.
    const QRegularExpression re("^" + key + ":\\s*(.*)$", QRegularExpression::MultilineOption);
    return re.match(RunTool("pdfinfo", {pdf})).captured(1).trimmed();
}

struct Box {
    // The limits start reversed so that the first word sets all four. Without any word xMin stays
    // at 1e9, which fails the margin checks instead of passing them.
    double xMin = 1e9, yMin = 1e9, xMax = 0, yMax = 0;
};
// Where the words of page 1 lie, in points from the paper's top left corner.
Box WordsBox(const QString& pdf) {
    Box b;
    // The -bbox output gives one element with four coordinates for each word, and the loop widens
    // the box to hold them all.
    const QString html = RunTool("pdftotext", {"-bbox", "-f", "1", "-l", "1", pdf, "-"});
    const QRegularExpression re(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">");
    for (auto it = re.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        b.xMin = std::min(b.xMin, m.captured(1).toDouble());
        b.yMin = std::min(b.yMin, m.captured(2).toDouble());
        b.xMax = std::max(b.xMax, m.captured(3).toDouble());
        b.yMax = std::max(b.yMax, m.captured(4).toDouble());
    }
    return b;
}

// A point is 1/72 inch and an inch is 25.4 mm, so a 25 mm margin is about 70.9 points.
constexpr double kPointsPerMm = 72 / 25.4;

// Screenshots for a person to look at, when asked for.
void SaveShot(QWidget* w, const char* name) {
    // Without the environment variable nothing is drawn or saved, and no check depends on the
    // pictures.
    const QByteArray dir = qgetenv("BRISQUILL_SCREENSHOTS");
    if (!dir.isEmpty()) w->grab().save(QDir(QString::fromLocal8Bit(dir)).filePath(QString::fromLatin1(name)));
}


// The helpers go through the same menu items and scripted dialogs as the tests. OpenSample leaves
// its Open dialog in the record, so a test that looks at the front of that record clears it first.
class PrintPreviewTest : public GuiTest {
protected:
    // A titled document: a line wider than the page, then `lines` Russian lines ("Строка N").
    QString OpenSample(int lines) {
        std::string text = "long:";
        // The words run from word0 to word39, so finding the last one on paper proves that the
        // line was wrapped to its end.
        for (int i = 0; i < 40; ++i) text += " word" + std::to_string(i);
        text += "\r\n";
        // The escaped bytes are "Строка " in Windows-1251. With the long line in front, the file
        // has one line more than asked for.
        for (int i = 1; i <= lines; ++i) text += "\xd1\xf2\xf0\xee\xea\xe0 " + std::to_string(i) + "\r\n";
        const QString p = WriteFile("sample.txt", text);
        script().AnswerPath(p);
        Click("Open");
        return p;
    }
    void AnswerPdf(const QString& pdf, int copies = 1) {
        // Both values are captured by copy, because the answer runs only when Print opens its
        // dialog, after this function has returned.
        script().AnswerPrinter([pdf, copies](QPrinter& p) {
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(pdf);
            p.setPageSize(QPageSize(QPageSize::A4));
            p.setCopyCount(copies);
        });
    }
};

} // namespace

TEST_F(PrintPreviewTest, PrintsTheDocumentWithinItsMarginsWithCopiesAndTitle) {
    if (!HavePoppler()) GTEST_SKIP() << "poppler-utils is not installed: the PDF was not read back";
    const QString doc = OpenSample(100);
    const QString pdf = Path("out.pdf");
    AnswerPdf(pdf);
    Click("Print");
    ASSERT_EQ(script().shown.back().type, bq::ShownDialog::Print);
    EXPECT_EQ(Info(pdf, "Pages"), "2");
    EXPECT_EQ(Info(pdf, "Title"), doc) << "the job is named after the document";

    const QString text = RunTool("pdftotext", {"-layout", pdf, "-"});
    // The character after the 1 matters: "Строка 10" or "Строка 100" alone would satisfy a plain
    // search for "Строка 1".
    EXPECT_TRUE(text.contains("Строка 1\n") || text.contains("Строка 1 ")) << text.left(200).toStdString();
    EXPECT_TRUE(text.contains("Строка 100"));
    EXPECT_TRUE(text.contains("word39")) << "a long line wraps instead of being cut";

    // Left 25, right 15, top 25 millimetres from the paper's edge (A4: 595 x 842 points).
    const Box b = WordsBox(pdf);
    EXPECT_NEAR(b.xMin, 25 * kPointsPerMm, 2.0);
    EXPECT_GE(b.yMin, 25 * kPointsPerMm - 1);
    // The first line has to begin within 12 points below the margin, roughly between 70 and 83
    // points from the top.
    EXPECT_LT(b.yMin, 25 * kPointsPerMm + 12);
    EXPECT_LE(b.xMax, 595 - 15 * kPointsPerMm + 1);
    // The right limit is 595 - 42.5 = 552.5 points. Wrapping happens at words, so the longest line
    // may end up to 40 points before it.
    EXPECT_GT(b.xMax, 595 - 15 * kPointsPerMm - 40) << "the line fills the width up to the right margin";

    AnswerPdf(pdf, 2);
    Click("Print");
    // Two pages times two copies makes four.
    EXPECT_EQ(Info(pdf, "Pages"), "4") << "two copies";

    // A cancelled dialog prints nothing.
    QFile::remove(pdf);
    // The old file was removed just before, so one that exists afterwards could come only from the
    // cancelled print.
    script().AnswerCancel();
    Click("Print");
    EXPECT_FALSE(QFile::exists(pdf));
}

// Printing to a file offers the document's own folder and name with ".pdf", and a
// print that fails says so instead of passing for done.
TEST_F(PrintPreviewTest, PrintToFileOffersTheDocumentsNameAndAFailureIsReported) {
    OpenSample(3);
    script().shown.clear();
    // The folder is not created, which makes the PDF impossible to write.
    const QString pdf = Path("no such folder/out.pdf");
    AnswerPdf(pdf);
    Click("Print");
    ASSERT_EQ(script().shown.front().type, bq::ShownDialog::Print);
    // Only the extension changes: sample.txt is offered as sample.pdf in the same folder.
    EXPECT_EQ(script().shown.front().file.fileName, Path("sample.pdf"));
    ASSERT_EQ(script().MessageTexts().size(), 1);
    EXPECT_EQ(script().MessageTexts()[0],
              QStringLiteral("Не удалось напечатать документ в файл \"%1\". Проверьте, что папка существует и в неё "
                             "можно писать.")
                  .arg(pdf));
    EXPECT_EQ(script().shown.back().message.kind, bq::BoxKind::Error);

    // A new document has no path to derive a name from, so the offer falls back to "Untitled.pdf"
    // in the user's home folder. The dialog is cancelled because only the offered name is of
    // interest.
    Click("NewBtn");
    script().shown.clear();
    script().AnswerCancel();
    Click("Print");
    EXPECT_EQ(script().shown.front().file.fileName, QDir::home().filePath("Untitled.pdf"));
}

// The real print dialog shows the offered name in its file field (Qt's own choice
// would be the home folder joined with the document's whole path).
TEST_F(PrintPreviewTest, TheRealPrintDialogOffersTheFileBesideTheDocument) {
    const std::unique_ptr<bq::Dialogs> real = bq::MakeQtDialogs();
    QPrinter printer;
    // The document name holds a whole path, as in a real job, to show that the field takes the
    // offered file name instead of being built from it.
    printer.setDocName(Path("docs/prose.txt"));
    QString shown;
    // ChoosePrinter blocks until its dialog closes, so the check is queued first and runs inside
    // the dialog's own event loop.
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QDialog*>(w);
            if (!dialog || !dialog->isVisible()) continue;
            if (auto* field = dialog->findChild<QLineEdit*>("filename")) shown = field->text();
            // Rejecting ends that loop, and it is why ChoosePrinter returns false below.
            dialog->reject();
        }
    });
    EXPECT_FALSE(real->ChoosePrinter(printer, Path("docs/prose.pdf")));
    EXPECT_EQ(shown, Path("docs/prose.pdf"));
}

TEST_F(PrintPreviewTest, LightOnDarkTextPrintsDarkOnWhite) {
    if (!HavePoppler()) GTEST_SKIP() << "poppler-utils is not installed";
    OpenSample(30);
    // Light text on a dark background is fine on screen, but copied to paper it would fill the
    // page with ink.
    editor()->SetTextColor(QColor(250, 250, 210));
    editor()->SetBackground(QColor(10, 10, 30));
    const QString pdf = Path("dark.pdf");
    AnswerPdf(pdf);
    Click("Print");
    ASSERT_FALSE(RunTool("pdftoppm", {"-r", "100", "-f", "1", "-l", "1", "-png", pdf, Path("page")}).isNull());
    // pdftoppm adds the page number to the given prefix, so the file is found by pattern.
    const QStringList pngs = QDir(Home()).entryList({"page*.png"});
    ASSERT_EQ(pngs.size(), 1);
    const QImage page(Path(pngs[0]));
    int dark = 0, light = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            // Grey runs from 0 for black to 255 for white. Values from 128 to 240, such as
            // smoothed letter edges, are counted in neither group.
            const int g = qGray(page.pixel(x, y));
            if (g < 128) ++dark;
            else if (g > 240) ++light;
        }
    EXPECT_GT(dark, 200) << "the text shows dark";
    // At 100 dots per inch an A4 page has about 967,000 pixels, so some 870,000 of them must be
    // nearly white.
    EXPECT_GT(light, page.width() * page.height() * 9 / 10) << "the paper stays white";
}

TEST_F(PrintPreviewTest, PrinterSetupCarriesToTheNextPrint) {
    if (!HavePoppler()) GTEST_SKIP() << "poppler-utils is not installed";
    OpenSample(5);
    script().AnswerPrinter([](QPrinter& p) { p.setPageOrientation(QPageLayout::Landscape); });
    Click("PrintSetup");
    EXPECT_EQ(script().shown.back().type, bq::ShownDialog::PrintSetup);
    const QString pdf = Path("wide.pdf");
    // This answer does not set an orientation, so landscape can come only from the set-up dialog
    // before it.
    script().AnswerPrinter([pdf](QPrinter& p) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(pdf);
    });
    Click("Print");
    // The text has the form "width x height pts", so after the split the width is at index 0 and
    // the height at index 2.
    const QStringList size = Info(pdf, "Page size").split(' ');
    ASSERT_GE(size.size(), 3);
    EXPECT_GT(size[0].toDouble(), size[2].toDouble()) << "landscape";
}

TEST_F(PrintPreviewTest, PreviewWindowPagesZoomsAndPrints) {
    OpenSample(100);
    const QString pdf = Path("from-preview.pdf");
    AnswerPdf(pdf);
    // The answer is used up here, and the printer keeps the PDF settings for the PrintCmd
    // triggered inside the preview.
    Click("PrintSetup"); // the printer now writes a PDF file

    bool ran = false;
    // Click("PrevBtn") does not return until the window closes, so all checks are queued
    // beforehand and run in the preview's loop. The flag proves that they ran at all.
    QTimer::singleShot(0, [&] {
        ran = true;
        // A failing ASSERT leaves the lambda before CloseCmd is reached; this timer then closes
        // the window after ten seconds.
        QTimer::singleShot(10000, PreviewForm, [] { PreviewForm->close(); }); // never leave the loop hanging
        EXPECT_TRUE(PreviewForm->isVisible());
        EXPECT_TRUE(PreviewForm->windowState() & Qt::WindowMaximized);
        EXPECT_EQ(PreviewForm->windowTitle(), "Предварительный просмотр");

        const auto* bar = PreviewForm->findChild<QToolBar*>("ToolBar1");
        ASSERT_NE(bar, nullptr);
        const struct {
            const char* name;
            const char* hint;
            const char* key;
        } tools[] = {{"FirstCmd", "Первая страница", "Alt+F"},  {"PrevCmd", "Предыдущая страница", "Alt+P"},
                     {"NextCmd", "Следующая страница", "Alt+N"}, {"LastCmd", "Последняя страница", "Alt+L"},
                     {"ZoomCmd", "Просмотр", "Alt+Z"},          {"PrintCmd", "Распечатать документ", "Ctrl+P"},
                     {"CloseCmd", "Закрыть окно", "Alt+C"}};
        // Separators are left out, so the indexes match the table above whatever the grouping on
        // the bar.
        QList<QAction*> actions;
        for (QAction* a : bar->actions())
            if (!a->isSeparator()) actions << a;
        ASSERT_EQ(actions.size(), 7);
        for (int i = 0; i < 7; ++i) {
            SCOPED_TRACE(tools[i].name);
            EXPECT_EQ(actions[i]->objectName(), tools[i].name);
            EXPECT_EQ(actions[i]->toolTip(), QString::fromUtf8(tools[i].hint));
            EXPECT_EQ(actions[i]->shortcut(), QKeySequence(QString::fromLatin1(tools[i].key)));
        }
        QStringList zoomItems;
        // Each entry is joined as "text=data". Positive data is a percentage, while -1 and -2
        // select the whole page and the page width.
        for (QAction* a : PreviewForm->ZoomMenu->actions()) zoomItems << a->text() + "=" + a->data().toString();
        EXPECT_EQ(zoomItems, (QStringList{"Вся страница=-1", "По длине страницы=-2", "25%=25", "50%=50", "100%=100",
                                          "200%=200", "400%=400"}));

        // Pages and the status bar.
        EXPECT_EQ(PreviewForm->PageCount(), 2);
        EXPECT_EQ(PreviewForm->StatusPanel1->text(), " Page: 1");
        EXPECT_EQ(PreviewForm->StatusPanel0->width(), 400);
        EXPECT_EQ(PreviewForm->StatusPanel1->width(), 100);
        PreviewForm->NextCmd->trigger();
        EXPECT_EQ(PreviewForm->StatusPanel1->text(), " Page: 2");
        // The second step forward is already at the last page and must stay there.
        PreviewForm->NextCmd->trigger();
        EXPECT_EQ(PreviewForm->CurrentPage(), 2);
        PreviewForm->FirstCmd->trigger();
        EXPECT_EQ(PreviewForm->StatusPanel1->text(), " Page: 1");
        PreviewForm->LastCmd->trigger();
        PreviewForm->PrevCmd->trigger();
        EXPECT_EQ(PreviewForm->CurrentPage(), 1);
        // This sends the status text that hovering over the button would send. The cast is needed
        // because the call takes a non-const object.
        PreviewForm->NextCmd->showStatusText(const_cast<QToolBar*>(bar));
        EXPECT_EQ(PreviewForm->StatusPanel0->text(), "  Следующая страница");

        // Zoom: whole page at first; a click on the page doubles up to 400, other buttons halve down to 25.
        EXPECT_TRUE(PreviewForm->WholePage());
        SaveShot(PreviewForm, "preview.png");
        // A graphics view receives its mouse events on the viewport, so the clicks are sent there.
        QWidget* page = PreviewForm->SynEditPrintPreview->findChild<QGraphicsView*>()->viewport();
        QTest::mouseClick(page, Qt::LeftButton);
        // From the whole-page view the first left click goes to 100, whatever scale the fitted
        // page had.
        EXPECT_EQ(PreviewForm->ZoomPercent(), 100);
        EXPECT_FALSE(PreviewForm->WholePage());
        PreviewForm->ZoomMenu->actions()[2]->trigger(); // 25%
        QList<int> seen;
        for (int i = 0; i < 5; ++i) {
            QTest::mouseClick(page, Qt::LeftButton);
            seen << PreviewForm->ZoomPercent();
        }
        // Starting at 25, four clicks double up to 400 and the fifth changes nothing.
        EXPECT_EQ(seen, (QList<int>{50, 100, 200, 400, 400}));
        seen.clear();
        for (int i = 0; i < 5; ++i) {
            QTest::mouseClick(page, Qt::RightButton);
            seen << PreviewForm->ZoomPercent();
        }
        // Starting at 400, four clicks halve down to 25 and the fifth stays there.
        EXPECT_EQ(seen, (QList<int>{200, 100, 50, 25, 25}));
        PreviewForm->ZoomMenu->actions()[1]->trigger();
        EXPECT_EQ(PreviewForm->SynEditPrintPreview->zoomMode(), QPrintPreviewWidget::FitToWidth);
        // The button itself, unlike the entries of its menu, goes back to the whole page.
        PreviewForm->ZoomCmd->trigger();
        EXPECT_TRUE(PreviewForm->WholePage());

        PreviewForm->PrintCmd->trigger();
        PreviewForm->CloseCmd->trigger();
    });
    Click("PrevBtn");
    EXPECT_TRUE(ran);
    EXPECT_FALSE(PreviewForm->isVisible());
    if (HavePoppler()) {
        EXPECT_EQ(Info(pdf, "Pages"), "2") << "printed from the preview";
    }
}

TEST_F(PrintPreviewTest, AboutBoxShowsItsPairsAndOpensTheMakersAddresses) {
    // The catchers take over both URL schemes, so clicks are recorded here instead of opening a
    // browser or mail program.
    UrlCatcher web(QStringLiteral("https")), mail(QStringLiteral("mailto"));
    bool ran = false;
    QTimer::singleShot(0, [&] {
        ran = true;
        bq::TAboutBox* box = bq::AboutBox;
        // The about window is modal as well, and this timer closes it if an ASSERT ends the lambda
        // early.
        QTimer::singleShot(10000, box, [box] { box->close(); });
        EXPECT_TRUE(box->isVisible());
        EXPECT_EQ(box->windowTitle(), "About program");
        EXPECT_GE(box->width(), 425);
        EXPECT_GE(box->height(), 283);
        ASSERT_EQ(box->Pairs.size(), 6);
        EXPECT_EQ(box->Pairs[0].first->text(), "Product");
        EXPECT_EQ(box->Pairs[0].second->text(), "Brisquill QV©");
        EXPECT_EQ(box->Pairs[1].first->text(), "Version");
        EXPECT_EQ(box->Pairs[1].second->text(), "1.3.5 build 4");
        SaveShot(box, "about.png");

        QTest::mouseClick(box->SiteValue, Qt::LeftButton);
        QTest::mouseClick(box->Picture, Qt::LeftButton);
        QTest::mouseClick(box->MailValue, Qt::LeftButton);
        // The OK button ends the window's loop, which lets Click("AboutProgram") return.
        QTest::mouseClick(box->OKButton, Qt::LeftButton);
    });
    Click("AboutProgram");
    EXPECT_TRUE(ran);
    EXPECT_FALSE(bq::AboutBox->isVisible());
    // The site label and the picture both open the home page, hence two web addresses but one mail
    // address.
    ASSERT_EQ(web.urls.size(), 2);
    EXPECT_EQ(web.urls[0], QUrl(bq::HomePageUrl()));
    ASSERT_EQ(mail.urls.size(), 1);
    EXPECT_EQ(mail.urls[0].toString(), "mailto:" + bq::TAboutBox::MakerMail());
}


// A long preview or print shows how far it is, and "Отмена" stops it after the page
// being made: the preview shows the pages made so far; a stopped print is no
// failure to report and leaves no half-printed file.
TEST_F(PrintPreviewTest, ALongJobShowsProgressAndCanBeStopped) {
    OpenSample(400);
    bq::DocumentPrinter& printer = form()->findChild<bq::PrintCommands*>()->Printer();
    // The delay is kept so that it can be put back at the end of the test.
    const int after = printer.ProgressAfterMs();
    printer.SetProgressAfterMs(0); // this document is long enough for that
    const auto preview = [&](int cancelAt) {
        script().shown.clear();
        script().cancelProgressAtStep = cancelAt;
        // The -1 remains if the queued check did not run, and no expected page count can match it.
        int pages = -1;
        QTimer::singleShot(0, [&] {
            // Pages are counted while the preview is still open, then closing it lets the click
            // below return. A cancelAt of 0 means that the job is not stopped.
            pages = PreviewForm->PageCount();
            PreviewForm->CloseCmd->trigger();
        });
        Click("PrevBtn");
        return pages;
    };
    const int all = preview(0);
    EXPECT_GT(all, 5);
    ASSERT_FALSE(script().shown.empty());
    EXPECT_EQ(script().shown.front().type, bq::ShownDialog::Progress);
    EXPECT_EQ(script().shown.front().prompt, QStringLiteral("Подготовка страниц для просмотра..."));
    ASSERT_EQ(script().progressSteps.size(), 1u) << "the pages are made once for a preview";
    // The progress ends at a step equal to the number of pages, so one step stands for one page.
    EXPECT_EQ(script().progressSteps.back(), all);
    EXPECT_EQ(preview(3), 3);
    EXPECT_TRUE(printer.Stopped());
    // The stop must not linger: a full preview follows a stopped one.
    EXPECT_EQ(preview(0), all) << "the next preview makes every page again";

    const QString pdf = Path("stopped.pdf");
    AnswerPdf(pdf);
    script().shown.clear();
    // The print is stopped at its second page, when part of the output has already been produced.
    script().cancelProgressAtStep = 2;
    Click("Print");
    EXPECT_TRUE(printer.Stopped());
    EXPECT_TRUE(script().MessageTexts().isEmpty());
    EXPECT_EQ(script().shown.back().prompt, QStringLiteral("Печать документа..."));
    EXPECT_FALSE(QFileInfo::exists(pdf));

    // The earlier answer was used up by the stopped print, so a new one is queued.
    AnswerPdf(pdf);
    script().cancelProgressAtStep = 0;
    Click("Print");
    EXPECT_FALSE(printer.Stopped());
    if (HavePoppler()) {
        EXPECT_EQ(Info(pdf, "Pages"), QString::number(all));
    }
    printer.SetProgressAfterMs(after);
}

// The page loop honours the print dialog's page range and "last page first".
TEST_F(PrintPreviewTest, PageRangeAndOrderAreKept) {
    if (!HavePoppler()) GTEST_SKIP() << "poppler-utils (pdfinfo, pdftotext) are not installed";
    OpenSample(150); // three pages
    const QString pdf = Path("pages.pdf");
    const auto print = [&](int from, int to, QPrinter::PageOrder order) {
        script().AnswerPrinter([&](QPrinter& p) {
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(pdf);
            p.setPageSize(QPageSize(QPageSize::A4));
            // A from of 0 stands for the whole document; other values choose the page range.
            p.setPrintRange(from ? QPrinter::PageRange : QPrinter::AllPages);
            p.setFromTo(from, to);
            p.setPageOrder(order);
        });
        Click("Print");
        QStringList firstLines; // the first line of each page of the file
        const int pages = Info(pdf, "Pages").toInt();
        for (int page = 1; page <= pages; ++page) {
            const QString n = QString::number(page);
            // The first line of a page serves as its identity, so comparing these lists shows both
            // which pages were printed and in what order.
            firstLines << RunTool("pdftotext", {"-f", n, "-l", n, pdf, "-"}).section(QLatin1Char('\n'), 0, 0);
        }
        return firstLines;
    };
    const QStringList all = print(0, 0, QPrinter::FirstPageFirst);
    ASSERT_EQ(all.size(), 3);
    EXPECT_TRUE(all[0].startsWith("long:"));
    // The reference list from the first run is reused in reverse, which avoids fixed text that
    // would depend on the font and page breaks.
    EXPECT_EQ(print(0, 0, QPrinter::LastPageFirst), (QStringList{all[2], all[1], all[0]}));
    EXPECT_EQ(print(2, 3, QPrinter::FirstPageFirst), (QStringList{all[1], all[2]}));
    // A range of one page gives the same file in either order, so only the selection shows here.
    EXPECT_EQ(print(2, 2, QPrinter::LastPageFirst), (QStringList{all[1]}));
}

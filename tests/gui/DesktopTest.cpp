// The editor as a desktop program: options that only print work with no display,
// Qt's own buttons speak Russian, every window carries the program's icon, and the
// captions fit their panels and tabs in whatever font the desktop gives.
#include "GuiFixture.h"

#include "settings/OptionsForm.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTranslator>

namespace {

// Checks how the program behaves on a desktop: a child process started without a display, then
// translated buttons, window icons and caption widths inside the test process. The translator and
// the application font are shared by the whole process, so the tests that change them put them
// back before ending.
class DesktopTest : public bqtest::GuiTest {};

TEST_F(DesktopTest, HelpAndVersionNeedNoDisplay) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    // A platform plugin named here, such as offscreen, would let the child start without a display
    // and hide a dependency on one.
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    const QString editor = QCoreApplication::applicationDirPath() + QStringLiteral("/brisquill");
    for (const char* option : {"--help", "--version"}) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(editor, {QString::fromLatin1(option)});
        // False when the program cannot be started as well as when it runs past 20 seconds.
        ASSERT_TRUE(p.waitForFinished(20000)) << option;
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << option;
        EXPECT_EQ(p.exitCode(), 0) << option << p.readAllStandardError().toStdString();
        const QString out = QString::fromUtf8(p.readAllStandardOutput());
        // The std::string makes this a comparison of characters; two plain char pointers would be
        // compared by address.
        EXPECT_TRUE(out.contains(option == std::string("--help") ? QStringLiteral("Usage:") : QString::fromLatin1(BRISQUILL_VERSION)))
            << option << out.toStdString();
    }
}

TEST_F(DesktopTest, StandardButtonsSpeakRussian) {
    QTranslator* russian = bq::InstallQtTranslations(*QCoreApplication::instance());
    ASSERT_NE(russian, nullptr) << "Qt's Russian translations are not installed";
    QMessageBox box(QMessageBox::Question, QStringLiteral("t"), QStringLiteral("q"),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    // Button texts may hold an & that marks the shortcut letter, so it is dropped before
    // comparing.
    const QString yes = box.button(QMessageBox::Yes)->text().remove('&');
    const QString cancel = box.button(QMessageBox::Cancel)->text().remove('&');
    EXPECT_EQ(yes, QStringLiteral("Да"));
    EXPECT_EQ(cancel, QStringLiteral("Отмена"));
    // The translator is uninstalled before it is deleted, and later tests then see Qt's own texts
    // again.
    QCoreApplication::removeTranslator(russian);
    delete russian;
}

TEST_F(DesktopTest, EveryWindowCarriesTheProgramIcon) {
    bq::SetDesktopIdentity();
    const QIcon icon = QApplication::windowIcon();
    ASSERT_FALSE(icon.isNull()) << "the icon resources were not linked in";
    for (int size : {16, 32, 48, 256})
        EXPECT_TRUE(icon.availableSizes().contains(QSize(size, size))) << size;
    // A widget with no icon of its own reports the application's. QIcon has no equality operator,
    // so equal cache keys show that both are the same icon.
    for (QWidget* w : {static_cast<QWidget*>(form()), static_cast<QWidget*>(bq::OptionsForm)})
        EXPECT_EQ(w->windowIcon().cacheKey(), icon.cacheKey()) << w->objectName().toStdString();
    EXPECT_EQ(QGuiApplication::desktopFileName(), QStringLiteral(BRISQUILL_APP_ID));
}

// The classic sizes (status panels 250 and 50 pixels, options 410 by 407) were made
// for an 8-point font; with the desktop's fonts the texts must still fit, also
// after the user has chosen a larger one.
TEST_F(DesktopTest, StatusPanelsAndOptionTabsFitTheirCaptions) {
    const QFont original = QApplication::font();
    // 0 keeps the font the fixture started with; 14 is a larger one chosen by the user.
    for (int points : {0, 14}) {
        SCOPED_TRACE(points);
        if (points) {
            // The windows are taken down before the font changes and built again after it, so
            // their sizes are worked out from the new font.
            Stop();
            QFont larger = original;
            larger.setPointSize(points);
            QApplication::setFont(larger);
            Start();
        }
        const QString longest[5] = {QStringLiteral("Строка 999    Позиция 999"), "CAPS", "SCROLL", "NUM",
                                    "Modified"};
        const int classic[5] = {250, 50, 50, 50, 50};
        for (int i = 0; i < 5; ++i) {
            auto* panel = form()->statusBar()->findChild<QLabel*>(QStringLiteral("StatusPanel%1").arg(i));
            ASSERT_NE(panel, nullptr);
            // Measured with the panel's own font against the space inside its frame.
            EXPECT_LE(panel->fontMetrics().horizontalAdvance(longest[i]), panel->contentsRect().width())
                << longest[i].toStdString();
            // The classic width is a lower bound: a panel may grow for a larger font but never
            // shrink below it.
            EXPECT_GE(panel->width(), classic[i]);
        }

        bq::OptionsForm->ShowOnPage(0);
        // Lets pending layout and show events run, so the tab bar has its final geometry when it
        // is measured.
        QApplication::processEvents();
        QTabBar* tabs = bq::OptionsForm->PageControl1->tabBar();
        // QTabBar keeps its scroll arrows as QToolButton children and shows them when the tabs do
        // not fit.
        for (QToolButton* arrow : tabs->findChildren<QToolButton*>())
            EXPECT_FALSE(arrow->isVisible()) << "tab scroll arrows are shown";
        EXPECT_GE(tabs->width(), tabs->sizeHint().width());
        EXPECT_GE(bq::OptionsForm->width(), 410);
        // Only the width may grow with the font; the height stays at exactly 407.
        EXPECT_EQ(bq::OptionsForm->height(), 407);
        bq::OptionsForm->hide();
    }
    // The same stop, set, start order brings back the original font and leaves the fixture
    // running.
    Stop();
    QApplication::setFont(original);
    Start();
}

} // namespace

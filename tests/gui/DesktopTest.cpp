// The editor as a desktop program: options that only print work with no display,
// and Qt's own buttons speak Russian.
#include "GuiFixture.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTranslator>

namespace {

class DesktopTest : public bqtest::GuiTest {};

TEST_F(DesktopTest, HelpAndVersionNeedNoDisplay) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    const QString editor = QCoreApplication::applicationDirPath() + QStringLiteral("/brisquill");
    for (const char* option : {"--help", "--version"}) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(editor, {QString::fromLatin1(option)});
        ASSERT_TRUE(p.waitForFinished(20000)) << option;
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << option;
        EXPECT_EQ(p.exitCode(), 0) << option << p.readAllStandardError().toStdString();
        const QString out = QString::fromUtf8(p.readAllStandardOutput());
        EXPECT_TRUE(out.contains(option == std::string("--help") ? QStringLiteral("Usage:") : QString::fromLatin1(BRISQUILL_VERSION)))
            << option << out.toStdString();
    }
}

TEST_F(DesktopTest, StandardButtonsSpeakRussian) {
    QTranslator* russian = bq::InstallQtTranslations(*QCoreApplication::instance());
    ASSERT_NE(russian, nullptr) << "Qt's Russian translations are not installed";
    QMessageBox box(QMessageBox::Question, QStringLiteral("t"), QStringLiteral("q"),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    const QString yes = box.button(QMessageBox::Yes)->text().remove('&');
    const QString cancel = box.button(QMessageBox::Cancel)->text().remove('&');
    EXPECT_EQ(yes, QStringLiteral("Да"));
    EXPECT_EQ(cancel, QStringLiteral("Отмена"));
    QCoreApplication::removeTranslator(russian);
    delete russian;
}

} // namespace

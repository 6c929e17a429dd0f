/*
 * Runs the GoogleTest suite inside one QApplication on Qt's offscreen platform, needing no
 * display.
 */
#include <QApplication>
#include <QIcon>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("brisquill"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

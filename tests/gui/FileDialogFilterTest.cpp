// The file dialogs' filters as the program writes them, turned into the name
// filters a Linux dialog takes: "*.*" must show names without a dot.
#include "platform/Dialogs.h"

#include <gtest/gtest.h>

TEST(FileDialogFilterTest, AllFilesShowsNamesWithoutADot) {
    struct Case {
        const char* filter;
        QStringList expected;
    } cases[] = {
        {"Все файлы|*.*", {QStringLiteral("Все файлы (*)")}},
        {"Text|*.txt;*.htm|All files (*.*)|*.*", {"Text (*.txt *.htm)", "All files (*)"}},
        {"All Text Files|*.txt;*.!!!;*.me", {"All Text Files (*.txt *.!!! *.me)"}},
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(bq::ParseFilter(QString::fromUtf8(c.filter)), c.expected) << c.filter;
}

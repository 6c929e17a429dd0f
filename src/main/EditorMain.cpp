/*
 * Passes argv through the large-page start, then returns the editor's exit code.
 */
#include "main/Application.h"
#include "platform/LargePages.h"

int main(int argc, char** argv) {
    bq::StartWithLargePages(argv);
    return bq::RunBrisquill(argc, argv);
}

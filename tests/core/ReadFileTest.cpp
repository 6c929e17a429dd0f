// Files a user names are read only when they are regular files within the size
// limit: a FIFO, a device or a folder is refused at once, never waited on or read
// without end.
#include "TempDirTest.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class ReadFileTest : public bqtest::TempDirTest {};

TEST_F(ReadFileTest, OnlyRegularFilesWithinTheLimitAreRead) {
    const std::string fifo = Path("fifo"), big = Path("big.txt"), text = Path("text.txt");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    Put(text, "abc\r\n");
    const int fd = ::open(big.c_str(), O_WRONLY | O_CREAT, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(ftruncate(fd, static_cast<off_t>(bq::kLargestFile) + 1), 0); // sparse
    ::close(fd);
    struct Case {
        std::string path;
        std::uint64_t limit;
        bool ok;
        const char* reason;
    } cases[] = {
        {text, bq::kLargestFile, true, ""},
        {text, 5, true, ""},
        {text, 4, false, "The file is too large (0 MB) for the editor"},
        {big, bq::kLargestFile, false, "The file is too large (2048 MB) for the editor"},
        {fifo, bq::kLargestFile, false, "It is not a regular file"}, // no writer: open() would wait
        {"/dev/zero", bq::kLargestFile, false, "It is not a regular file"},
        {"/dev/null", bq::kLargestFile, false, "It is not a regular file"},
        {dir_, bq::kLargestFile, false, "Is a directory"},
        {Path("missing"), bq::kLargestFile, false, "No such file or directory"},
    };
    for (const Case& c : cases) {
        std::string out = "untouched";
        const bq::IoResult r = bq::ReadFileBytes(c.path, out, c.limit);
        EXPECT_EQ(r.ok, c.ok) << c.path;
        EXPECT_EQ(r.error, c.reason) << c.path;
        EXPECT_EQ(out, c.ok ? "abc\r\n" : "untouched") << c.path;
        EXPECT_EQ(bq::CheckReadableFile(c.path, c.limit).ok, c.ok) << c.path;
        bq::FileReader reader;
        EXPECT_EQ(reader.Open(c.path, 4096, c.limit).ok, c.ok) << c.path;
    }
}

} // namespace

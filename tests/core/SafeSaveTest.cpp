// Saving never replaces what the user may not write, keeps owners and hard links,
// and never leaves a half-written file. Permission cases run as an ordinary user:
// as root the test drops privileges in a child process.
#include "TempDirTest.h"

#include <functional>
#include <grp.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utime.h>

namespace {

constexpr uid_t kNobody = 65534;

// Runs `body` as an ordinary user; its result is the child's exit status.
int AsOrdinaryUser(const std::function<bool()>& body) {
    const pid_t pid = fork();
    if (pid == 0) {
        if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0))
            _exit(99);
        _exit(body() ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 98;
}

class SafeSaveTest : public bqtest::TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        chmod(dir_.c_str(), 0777); // the ordinary user may create files here
    }
    void GiveToNobody(const std::string& path) {
        if (geteuid() == 0) {
            ASSERT_EQ(chown(path.c_str(), kNobody, kNobody), 0);
        }
    }
};

TEST_F(SafeSaveTest, AProtectedFileIsNotReplaced) {
    for (mode_t mode : {0444, 0000}) {
        const std::string p = Path("protected.txt");
        Put(p, "old\r\n");
        GiveToNobody(p);
        chmod(p.c_str(), mode);
        EXPECT_EQ(AsOrdinaryUser([&] { return !bq::WriteFileAtomic(p, "new\r\n").ok; }), 0) << mode;
        chmod(p.c_str(), 0644);
        EXPECT_EQ(Get(p), "old\r\n") << mode;
        unlink(p.c_str());
    }
}

TEST_F(SafeSaveTest, AnotherUsersFileKeepsItsOwner) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to make a file of another user";
    const std::string p = Path("theirs.txt");
    Put(p, "old\r\n");
    chmod(p.c_str(), 0666); // root's file that everyone may write
    EXPECT_EQ(AsOrdinaryUser([&] { return bq::WriteFileAtomic(p, "new text\r\n").ok; }), 0);
    struct stat st;
    ASSERT_EQ(stat(p.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 0u) << "the file must not change owner";
    EXPECT_EQ(st.st_mode & 07777, 0666u);
    EXPECT_EQ(Get(p), "new text\r\n");
}

TEST_F(SafeSaveTest, HardLinksStayLinked) {
    const std::string a = Path("a.txt"), b = Path("b.txt");
    Put(a, "old\r\n");
    ASSERT_EQ(link(a.c_str(), b.c_str()), 0);
    ASSERT_TRUE(bq::WriteFileAtomic(b, "new\r\n"));
    EXPECT_EQ(Get(a), "new\r\n");
    struct stat sa, sb;
    ASSERT_EQ(stat(a.c_str(), &sa), 0);
    ASSERT_EQ(stat(b.c_str(), &sb), 0);
    EXPECT_EQ(sa.st_ino, sb.st_ino);
}

TEST_F(SafeSaveTest, LongNamesSave) {
    std::string name;
    while (name.size() < 250) name += "\xd0\xb6"; // Cyrillic "ж", two bytes each
    const std::string p = Path(name);
    ASSERT_TRUE(bq::WriteFileAtomic(p, "one\r\n")) << "a new file";
    ASSERT_TRUE(bq::WriteFileAtomic(p, "two\r\n")) << "replacing it";
    EXPECT_EQ(Get(p), "two\r\n");
}

// Only the program's own, marked temporaries of this very file go, and only stale
// ones; a user's file that merely looks like ".NAME.XXXXXX" stays.
TEST_F(SafeSaveTest, StaleTemporariesOfAKilledSaveGoAndNothingElse) {
    const std::string p = Path("doc.txt");
    Put(p, "x");
    struct Case {
        const char* name;
        bool old;
        bool stays;
        const char* why;
    } cases[] = {
        {".doc.txt.brisquill-save-aB3xYz", true, false, "our stale temporary"},
        {".doc.txt.brisquill-save-Qw9eRt", false, true, "a save that may still be running"},
        {".other.brisquill-save-aB3xYz", true, true, "another document's"},
        {".doc.txt.backup", true, true, "the user's file, six characters after the name"},
        {".doc.txt.aB3xYz", true, true, "unmarked: not ours"},
        {".doc.txt.brisquill-save-a-3x.z", true, true, "not what mkstemp makes"},
    };
    const utimbuf old{time(nullptr) - 3600, time(nullptr) - 3600};
    for (const Case& c : cases) {
        Put(Path(c.name), "half");
        if (c.old) utime(Path(c.name).c_str(), &old);
    }
    ASSERT_TRUE(bq::WriteFileAtomic(p, "y"));
    for (const Case& c : cases)
        EXPECT_EQ(bq::FileExists(Path(c.name)), c.stays) << c.name << ": " << c.why;
    EXPECT_EQ(Get(p), "y");
}

// A file that can only be written in place, on a full disk: the failure leaves the old bytes.
TEST_F(SafeSaveTest, InPlaceWriteOnAFullDiskLeavesTheOldFile) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to mount a small file system";
    const std::string mnt = Path("small");
    ASSERT_EQ(mkdir(mnt.c_str(), 0755), 0);
    if (mount("tmpfs", mnt.c_str(), "tmpfs", 0, "size=256k") != 0) GTEST_SKIP() << "cannot mount tmpfs here";
    const std::string p = mnt + "/doc.txt";
    const std::string old(20000, 'o');
    Put(p, old);
    GiveToNobody(p);
    chmod(mnt.c_str(), 0755); // nobody may write the file but create nothing beside it
    // Fill the rest of the disk.
    {
        const std::string filler = mnt + "/filler";
        int fd = open(filler.c_str(), O_WRONLY | O_CREAT, 0600);
        const std::string block(4096, 'f');
        while (write(fd, block.data(), block.size()) > 0) {
        }
        close(fd);
    }
    const std::string bigger(100000, 'n');
    EXPECT_EQ(AsOrdinaryUser([&] { return !bq::WriteFileAtomic(p, bigger).ok; }), 0);
    EXPECT_EQ(Get(p), old);
    umount(mnt.c_str());
}

} // namespace

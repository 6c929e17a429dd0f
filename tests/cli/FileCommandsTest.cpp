// brisquill-tool detect FILE... and recode --in-place over a real folder tree:
// what each kind of file gets, what stays untouched, and the exit statuses.
#include "ToolRunner.h"

#include "core/codec/Cp1251.h"
#include "core/codepages/PageChars.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace bq;
namespace fs = std::filesystem;

namespace {

// Has to match the 65534 given to setpriv below, since a.txt is handed to this user and the tool
// then runs as it.
constexpr uid_t kNobody = 65534;

// Its characters all exist in each 8-bit page used here, so InPage can write it in any of them
// without loss and a recode back to UTF-8 must give exactly these bytes.
const std::string kRu = "Утро выдалось холодным и ясным. Над рекой висел туман, а в низинах трава была белой "
                        "от инея. Лодку поставили рано, в тысяча девятьсот восемьдесят седьмом году.\n";

// The text in one of the 8-bit pages, character by character.
std::string InPage(const std::string& utf8, CodePage page) {
    // The text goes through Windows-1251 first, so it may hold only characters that both
    // Windows-1251 and the target page have.
    std::string out;
    for (unsigned char b : Utf8ToCp1251(utf8)) {
        const char32_t c = PageChars(CodePage::Win1251)[b];
        const auto& to = PageChars(page);
        // The position of the character in the page's table is its byte there. A character missing
        // from the page would give the table's length instead of a byte.
        out += static_cast<char>(std::find(to.begin(), to.end(), c) - to.begin());
    }
    return out;
}

// A file that cannot be opened reads as an empty string, not as an error, so a test must be sure
// it may read the file before comparing.
std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Put(const fs::path& p, const std::string& bytes) {
    fs::create_directories(p.parent_path());
    // The stream is a temporary: it is flushed and closed at the end of this statement, so the
    // bytes are on disk before the tool starts.
    std::ofstream(p, std::ios::binary) << bytes;
}

// Detect's lines with every confidence of 0.95 or more written "sure", the rest
// left as they are: the exact figure is the model's business, being sure is not.
std::string Sure(const std::string& out) {
    std::string r;
    std::size_t start = 0;
    while (start < out.size()) {
        std::size_t end = out.find('\n', start);
        // A last line without a newline is taken too, and gets one in the result.
        if (end == std::string::npos) end = out.size();
        std::string line = out.substr(start, end - start);
        const std::size_t space = line.rfind(' ');
        // A figure is a space and four characters, as in " 0.97", with the point at space + 2. The
        // length alone is not enough: "sub: unreadable (... go into it))" also ends in a space and
        // four characters, and only the missing point keeps that line as it is.
        if (space != std::string::npos && line.size() - space == 5 && line[space + 2] == '.' &&
            std::strtod(line.c_str() + space + 1, nullptr) >= 0.95)
            line = line.substr(0, space) + " sure";
        r += line + "\n";
        start = end + 1;
    }
    return r;
}

// A fresh folder tree, removed after the test.
class FileCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "bqfiles-XXXXXX").string();
        // mkdtemp writes the unique name over the X's in place, so it needs the string's own
        // writable buffer.
        root_ = mkdtemp(tmpl.data());
        // mkdtemp creates the folder with mode 0700, which would shut out the user that the
        // unreadable-file test switches to.
        chmod(root_.c_str(), 0777); // an ordinary user may work here too
    }
    void TearDown() override {
        // The unmount comes first, because a folder with a file system mounted on it cannot be
        // removed.
        if (mounted_) umount(mounted_->c_str());
        std::error_code ec;
        // The error_code forms keep a failed cleanup from throwing out of TearDown.
        fs::permissions(root_, fs::perms::all, ec);
        fs::remove_all(root_, ec);
    }
    // Runs a shell line in the tree's folder with $TOOL set; `as` prefixes the tool.
    ToolResult Shell(const std::string& line) {
        // The shell creates both files before the tool starts, so inside the tree they would show
        // up in the listing of "-r .".
        const fs::path out = root_.string() + ".out", err = root_.string() + ".err"; // outside the tree
        // The parentheses make the redirections cover the whole line, so in a pipeline the errors
        // of every command are caught, not just those of the last one.
        const std::string cmd = "cd '" + root_.string() + "' && TOOL='" BRISQUILL_TOOL "'; export TOOL; (" + line +
                                ") >'" + out.string() + "' 2>'" + err.string() + "'";
        const int rc = std::system(cmd.c_str());
        ToolResult r;
        // std::system gives a wait status, not an exit code. When the shell did not exit normally
        // the result is -1, which no test expects. For a pipeline the status is that of its last
        // command.
        r.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
        r.out = Slurp(out);
        r.err = Slurp(err);
        fs::remove(out);
        fs::remove(err);
        return r;
    }
    fs::path At(const std::string& name) const { return root_ / name; }

    // koi.txt, dos.txt, iso.txt, mac.txt, win.txt, utf8.txt, ascii.txt, empty.txt,
    // data.bin, sub/deep.txt (KOI8-R), and a link to koi.txt inside sub.
    void MakeTree() {
        Put(At("koi.txt"), InPage(kRu, CodePage::Koi8R));
        Put(At("dos.txt"), InPage(kRu, CodePage::Dos866));
        Put(At("iso.txt"), InPage(kRu, CodePage::Iso));
        Put(At("mac.txt"), InPage(kRu, CodePage::Mac));
        Put(At("win.txt"), InPage(kRu, CodePage::Win1251));
        Put(At("utf8.txt"), kRu);
        Put(At("ascii.txt"), "plain text\n");
        Put(At("empty.txt"), "");
        // The literal is split after \x7F because the E that follows is a hex digit and would be
        // read as part of the escape. The length of 12 is given because the bytes contain NULs,
        // where a plain C string would end.
        Put(At("data.bin"), std::string("\x7F" "ELF\x02\x01\x01\x00\x00\x00\xC4\xF0", 12));
        Put(At("sub/deep.txt"), InPage(kRu, CodePage::Koi8R));
        // The target is resolved from the link's own folder, so from sub it leads to koi.txt in
        // the root. The Put of sub/deep.txt above has to come first, as it creates sub.
        fs::create_symlink("../koi.txt", At("sub/link.txt"));
    }

    fs::path root_;
    // Set only once a mount has succeeded, so TearDown never unmounts anything else.
    std::optional<fs::path> mounted_;
};

TEST_F(FileCommandsTest, DetectPrintsOneLinePerFileAndGuessesNothingThatIsNotText) {
    MakeTree();
    const ToolResult r = Shell("$TOOL detect -r .");
    EXPECT_EQ(r.status, 0) << r.err;
    // The lines come sorted by path, not in the order MakeTree writes the files. Binary, empty and
    // linked entries get a line of their own and still leave the status at 0.
    EXPECT_EQ(Sure(r.out), "./ascii.txt: ASCII sure\n"
                           "./data.bin: binary\n"
                           "./dos.txt: DOS866 sure\n"
                           "./empty.txt: empty\n"
                           "./iso.txt: ISO sure\n"
                           "./koi.txt: KOI8-R sure\n"
                           "./mac.txt: MAC sure\n"
                           "./sub/deep.txt: KOI8-R sure\n"
                           "./sub/link.txt: symbolic link, not followed\n"
                           "./utf8.txt: UTF-8 sure\n"
                           "./win.txt: WIN1251 sure\n");

    // Named files: a link named is followed; a folder needs -r; a missing file fails the run.
    const ToolResult named = Shell("$TOOL detect sub/link.txt sub missing.txt win.txt");
    // The failure shows in the status only: the files after it are still examined, and the lines
    // keep the order of the command line.
    EXPECT_EQ(named.status, 1);
    EXPECT_EQ(Sure(named.out), "sub/link.txt: KOI8-R sure\n"
                               "sub: unreadable (is a folder (use -r to go into it))\n"
                               "missing.txt: unreadable (No such file or directory)\n"
                               "win.txt: WIN1251 sure\n");
    // One file keeps the old verdict lines unless -H asks for the one-line form.
    EXPECT_EQ(Sure(Shell("$TOOL detect -H koi.txt").out), "koi.txt: KOI8-R sure\n");
    // rfind with position 0 can match only at the very start, so this tests the beginning of the
    // output.
    EXPECT_EQ(Shell("$TOOL detect koi.txt").out.rfind("guess: ", 0), 0u);
}

TEST_F(FileCommandsTest, RecodeInPlaceConvertsEachFileOnceAndLeavesTheRestListed) {
    MakeTree();
    // A second name of deep.txt, and a file the owner alone may read.
    fs::create_hard_link(At("sub/deep.txt"), At("hard.txt"));
    // Narrower than the usual mode of a new file, so a conversion that did not carry the mode over
    // would show below.
    chmod(At("win.txt").c_str(), 0600);
    const std::string binary = Slurp(At("data.bin"));

    const ToolResult dry = Shell("$TOOL recode --in-place --dry-run --to UTF-8 -r .");
    EXPECT_EQ(dry.status, 0) << dry.err;
    EXPECT_NE(dry.out.find("./koi.txt: would convert KOI8-R -> UTF-8\n"), std::string::npos) << dry.out;
    EXPECT_EQ(Slurp(At("koi.txt")), InPage(kRu, CodePage::Koi8R)) << "a dry run changes nothing";

    const ToolResult r = Shell("$TOOL recode --in-place --to UTF-8 -r .");
    EXPECT_EQ(r.status, 0) << r.err;
    // The tally covers all 12 entries. Converted are dos, hard, iso, koi, mac and win. The 4
    // already in UTF-8 are ascii, empty, utf8 and sub/deep.txt, which counts here because its
    // other name, hard.txt, sorts first and was converted already. The link and data.bin are the 2
    // left alone.
    EXPECT_EQ(r.out, "./ascii.txt: already UTF-8 (ASCII), left alone\n"
                     "./data.bin: binary, left alone\n"
                     "./dos.txt: DOS866 -> UTF-8\n"
                     "./empty.txt: already UTF-8 (ASCII), left alone\n"
                     "./hard.txt: KOI8-R -> UTF-8\n"
                     "./iso.txt: ISO -> UTF-8\n"
                     "./koi.txt: KOI8-R -> UTF-8\n"
                     "./mac.txt: MAC -> UTF-8\n"
                     "./sub/deep.txt: the same file as one before, done once\n"
                     "./sub/link.txt: symbolic link, not followed, left alone\n"
                     "./utf8.txt: already UTF-8, left alone\n"
                     "./win.txt: WIN1251 -> UTF-8\n"
                     "converted 6, already UTF-8 4, left alone 2, doubtful 0, failed 0\n");
    // sub/deep.txt was never converted under its own name; it must read as UTF-8 through the inode
    // it shares with hard.txt.
    for (const char* name : {"koi.txt", "dos.txt", "iso.txt", "mac.txt", "win.txt", "utf8.txt", "sub/deep.txt"})
        EXPECT_EQ(Slurp(At(name)), kRu) << name;
    EXPECT_EQ(Slurp(At("data.bin")), binary);
    // The hard link is still one file; the mode stays; the link still points at its file.
    struct stat a, b;
    ASSERT_EQ(stat(At("hard.txt").c_str(), &a), 0);
    ASSERT_EQ(stat(At("sub/deep.txt").c_str(), &b), 0);
    // Putting a new file in place of one name would give that name another inode and leave the old
    // bytes under the other.
    EXPECT_EQ(a.st_ino, b.st_ino);
    EXPECT_EQ(a.st_nlink, 2u);
    ASSERT_EQ(stat(At("win.txt").c_str(), &a), 0);
    EXPECT_EQ(a.st_mode & 0777, 0600u);
    EXPECT_TRUE(fs::is_symlink(At("sub/link.txt")));

    // Again: everything is in UTF-8 already.
    const ToolResult again = Shell("$TOOL recode -i --to UTF-8 koi.txt sub/link.txt");
    // The link is named on the command line, so it is followed, and it leads to the koi.txt just
    // handled. The repeat counts as already UTF-8, which makes 2.
    EXPECT_EQ(again.out, "koi.txt: already UTF-8, left alone\nsub/link.txt: the same file as one before, done once\n"
                         "converted 0, already UTF-8 2, left alone 0, doubtful 0, failed 0\n");
}

TEST_F(FileCommandsTest, RecodeBacksUpConvertsBetweenPagesAndRefusesWhatDoesNotFit) {
    Put(At("a.txt"), InPage(kRu, CodePage::Dos866));
    Put(At("u.txt"), kRu);
    Put(At("accent.txt"), "caf\xC3\xA9 " + kRu);
    const ToolResult r = Shell("$TOOL recode --in-place --backup --to KOI8-R a.txt u.txt accent.txt");
    // One file that fails is enough for status 1, although the other two are converted.
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "a.txt: DOS866 -> KOI8-R\n"
                     "u.txt: UTF-8 -> KOI8-R\n"
                     "accent.txt: failed: 1 characters have no byte in the target (the first U+00E9), left alone\n"
                     "converted 2, already KOI8-R 0, left alone 0, doubtful 0, failed 1\n");
    EXPECT_EQ(Slurp(At("a.txt")), InPage(kRu, CodePage::Koi8R));
    EXPECT_EQ(Slurp(At("a.txt~")), InPage(kRu, CodePage::Dos866));
    EXPECT_EQ(Slurp(At("u.txt")), InPage(kRu, CodePage::Koi8R));
    EXPECT_EQ(Slurp(At("u.txt~")), kRu);
    EXPECT_EQ(Slurp(At("accent.txt")), "caf\xC3\xA9 " + kRu);
    // A file that is refused gets no backup either.
    EXPECT_FALSE(fs::exists(At("accent.txt~")));

    // A named source page is trusted; a text too short to be sure of is left alone.
    Put(At("short.txt"), "\xC4\xC1\n");
    Put(At("b.txt"), InPage(kRu, CodePage::Iso));
    const ToolResult doubtful = Shell("$TOOL recode -i --to UTF-8 short.txt");
    // A doubtful file counts against the run just as a failed one does. Below, the same bytes
    // convert with status 0 once --from names the page.
    EXPECT_EQ(doubtful.status, 1);
    EXPECT_EQ(doubtful.out.rfind("short.txt: doubtful (", 0), 0u) << doubtful.out;
    EXPECT_EQ(Slurp(At("short.txt")), "\xC4\xC1\n");
    EXPECT_EQ(Shell("$TOOL recode -i --from KOI8-R --to UTF-8 short.txt").status, 0);
    EXPECT_EQ(Slurp(At("short.txt")), "да\n");
    EXPECT_EQ(Shell("$TOOL recode -i --from iso --to win b.txt").status, 0);
    EXPECT_EQ(Slurp(At("b.txt")), InPage(kRu, CodePage::Win1251));
}

TEST_F(FileCommandsTest, AnUnreadableFileIsReportedAndTheOthersAreConverted) {
    Put(At("a.txt"), InPage(kRu, CodePage::Koi8R));
    Put(At("secret.txt"), InPage(kRu, CodePage::Koi8R));
    chmod(At("secret.txt").c_str(), 0000);
    std::string as;
    // a.txt goes to the user the tool will run as, so that it can be rewritten, while secret.txt
    // stays root's with no permissions at all. Without root the prefix stays empty and the tool
    // runs as the current user.
    if (geteuid() == 0) {
        // Permissions mean nothing to root: run the tool as an ordinary user.
        ASSERT_EQ(chown(At("a.txt").c_str(), kNobody, kNobody), 0);
        as = "setpriv --reuid=65534 --regid=65534 --clear-groups ";
        if (Shell("command -v setpriv").status != 0) GTEST_SKIP() << "no setpriv to drop root's privileges";
    }
    const ToolResult detect = Shell(as + "$TOOL detect a.txt secret.txt");
    EXPECT_EQ(detect.status, 1);
    EXPECT_EQ(Sure(detect.out), "a.txt: KOI8-R sure\nsecret.txt: unreadable (Permission denied)\n");
    const ToolResult recode = Shell(as + "$TOOL recode -i --to UTF-8 a.txt secret.txt");
    EXPECT_EQ(recode.status, 1);
    EXPECT_EQ(recode.out, "a.txt: KOI8-R -> UTF-8\n"
                          "secret.txt: failed: cannot read: Permission denied\n"
                          "converted 1, already UTF-8 0, left alone 0, doubtful 0, failed 1\n");
    EXPECT_EQ(Slurp(At("a.txt")), kRu);
    // Without this an ordinary user could not open the file, and Slurp would return an empty
    // string.
    chmod(At("secret.txt").c_str(), 0644);
    EXPECT_EQ(Slurp(At("secret.txt")), InPage(kRu, CodePage::Koi8R));
}

TEST_F(FileCommandsTest, AFullDiskLeavesEveryFileAsItWas) {
    if (geteuid() != 0) GTEST_SKIP() << "mounting a small file system needs root";
    const fs::path disk = At("disk");
    fs::create_directory(disk);
    if (mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "cannot mount a small tmpfs here: " << std::strerror(errno);
    // Recorded at once, so that TearDown unmounts the disk even if a later step ends the test
    // early.
    mounted_ = disk;
    // Two 24 KiB KOI8-R files fill most of the 64 KiB: their UTF-8 forms cannot be written.
    std::string big;
    // Whole texts are added until the size is reached, so each file is at least 24 KiB. The two
    // leave at most 16 KiB free, while a UTF-8 copy of either needs more than 24 KiB.
    while (big.size() < 24 * 1024)
        big += InPage(kRu, CodePage::Koi8R);
    Put(disk / "one.txt", big);
    Put(disk / "two.txt", big);
    const ToolResult r = Shell("$TOOL recode --in-place --to UTF-8 disk/one.txt disk/two.txt");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("disk/one.txt: failed: cannot write: No space left on device (the file is as it was)"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(Slurp(disk / "one.txt"), big);
    EXPECT_EQ(Slurp(disk / "two.txt"), big);
    // No temporary file is left behind to fill the disk further.
    std::size_t entries = 0;
    // The iterator skips the dot entries, so the count is 2 when only one.txt and two.txt are
    // there.
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(disk))
        ++entries;
    EXPECT_EQ(entries, 2u);
}

TEST_F(FileCommandsTest, ExitStatusesAndHelp) {
    Put(At("koi.txt"), InPage(kRu, CodePage::Koi8R));
    Put(At("u.txt"), kRu);
    // The cases share one folder and run in order. The in-place rows naming koi.txt are all
    // refused, so later rows can still read it as KOI8-R.
    const struct {
        const char* command;
        int status;
        const char* output; // part of standard output, then of standard error
        const char* error;
    } cases[] = {
        {"$TOOL detect koi.txt u.txt", 0, "u.txt: UTF-8 ", ""},
        {"$TOOL detect koi.txt nothing.txt", 1, "nothing.txt: unreadable", ""},
        {"$TOOL detect --apply koi.txt u.txt", 2, "", "does not go with several files"},
        {"$TOOL recode -i --to UTF-8 u.txt", 0, "already UTF-8 1", ""},
        {"$TOOL recode -i --to UTF-8 nothing.txt", 1, "failed 1", ""},
        {"$TOOL recode -i --to EBCDIC koi.txt", 2, "", "unknown encoding 'EBCDIC'"},
        {"$TOOL recode -i koi.txt", 2, "", "missing --to"},
        {"$TOOL recode --to UTF-8 koi.txt u.txt", 2, "", "several files need --in-place"},
        {"$TOOL recode --dry-run --to UTF-8 koi.txt", 2, "", "go with --in-place"},
        {"$TOOL recode -i --min-confidence 2 --to UTF-8 koi.txt", 2, "", "--min-confidence"},
        {"$TOOL recode --to UTF-8 koi.txt", 0, "Утро выдалось", ""},
        {"$TOOL recode --from UTF-8 --to DOS866 u.txt | $TOOL recode DOS866 UTF-8", 0, "Утро выдалось", ""},
        {"$TOOL recode KOI8-R UTF-8 koi.txt", 0, "Утро выдалось", ""},
        {"$TOOL recode UTF-8 KOI8-R u.txt | cmp -s - koi.txt", 0, "", ""},
        {"printf 'caf\\303\\251' | $TOOL recode UTF-8 WIN1251", 2, "", "1 characters have no byte"},
        {"$TOOL recode --help", 0, "--in-place", ""},
        {"$TOOL detect --help", 0, "FILE: PAGE CONFIDENCE", ""},
        {"$TOOL case --help", 0, "Usage: brisquill-tool case", ""},
    };
    for (const auto& c : cases) {
        const ToolResult r = Shell(c.command);
        EXPECT_EQ(r.status, c.status) << c.command << "\n" << r.out << r.err;
        // An empty expected string is found at position 0, so a case with "" makes no demand on
        // that stream.
        EXPECT_NE(r.out.find(c.output), std::string::npos) << c.command << "\n" << r.out;
        EXPECT_NE(r.err.find(c.error), std::string::npos) << c.command << "\n" << r.err;
    }
    EXPECT_EQ(Slurp(At("koi.txt")), InPage(kRu, CodePage::Koi8R)) << "without --in-place nothing is replaced";
}

} // namespace

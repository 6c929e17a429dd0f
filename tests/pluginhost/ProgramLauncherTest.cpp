// External programs get the selected text as literal arguments, never through a shell,
// and a program that cannot start is reported.
#include "pluginhost/ProgramLauncher.h"
#include "core/codec/Cp1251.h"
#include "core/extensions/ProgramArguments.h"

#include "TempDirTest.h"

#include <filesystem>
#include <sys/wait.h>

namespace {

using Args = std::vector<std::string>;

class ProgramLauncherTest : public bqtest::TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        script_ = Path("record-args");
        // Writes each argument followed by a zero byte.
        Put(script_, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\0' \"$a\"; done > '" + Path("args") + "'\n");
        // The script needs the execute bit to be started directly by its path.
        std::filesystem::permissions(script_, std::filesystem::perms::owner_all);
    }

    // Runs the recording script on one selection and returns the arguments it saw. The selection
    // goes in as Windows-1251 but the cases expect UTF-8, so the arguments must have been
    // converted back by the time the script gets them. A failed start returns an empty list after
    // recording the failure.
    Args RunWithSelection(const std::string& selectionUtf8) {
        const bq::ProgramStart s =
            bq::StartProgram(script_, bq::ProgramArgumentsFromSelection(bq::Utf8ToCp1251(selectionUtf8)));
        EXPECT_TRUE(s.ok) << s.error;
        if (!s.ok) return {};
        // The file is complete only when the script has exited; reading earlier could find it
        // missing or cut short.
        const int status = bq::WaitForProgram(s.pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        Args args;
        const std::string bytes = Get(Path("args"));
        // Every argument ends with its own NUL, so "a;\0rm\0" gives "a;" and "rm", and an empty
        // argument would still be counted. An empty file gives no arguments.
        for (size_t start = 0, nul; (nul = bytes.find('\0', start)) != std::string::npos; start = nul + 1)
            args.push_back(bytes.substr(start, nul - start));
        return args;
    }

    std::string script_;
};

TEST_F(ProgramLauncherTest, SelectionArrivesAsLiteralArguments) {
    // A file that exists only if something executed the touch commands in the fourth case. The
    // same case ends in a bare *, which a shell would have replaced with file names.
    const std::string canary = Path("PWNED");
    struct Case {
        std::string selection;
        Args args;
    } cases[] = {
        {"hello world", {"hello", "world"}},
        {"", {}},
        {"a; rm -rf ~", {"a;", "rm", "-rf", "~"}},
        {"$(touch " + canary + ") `touch " + canary + "` *",
         {"$(touch", canary + ")", "`touch", canary + "`", "*"}},
        {"\"Мои документы\\отчёт.txt\" -x", {"Мои документы\\отчёт.txt", "-x"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selection);
        EXPECT_EQ(RunWithSelection(c.selection), c.args);
    }
    EXPECT_FALSE(std::filesystem::exists(canary));
}

// Covers four ways to fail: a path that does not exist, a text file that is not made executable
// here, a folder, and an empty path. Each must give both ok == false and a message to show.
TEST_F(ProgramLauncherTest, ProgramThatCannotStartIsReported) {
    Put(Path("plain.txt"), "just text\n");
    std::filesystem::create_directory(Path("folder"));
    for (const std::string& program : {Path("missing"), Path("plain.txt"), Path("folder"), std::string()}) {
        SCOPED_TRACE(program);
        const bq::ProgramStart s = bq::StartProgram(program, {"x"});
        EXPECT_FALSE(s.ok);
        EXPECT_FALSE(s.error.empty());
    }
}

} // namespace

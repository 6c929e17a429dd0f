// brisquill-tool detect FILE...: one line per file, "FILE: PAGE CONFIDENCE".
#include "cli/FileCommands.h"
#include "cli/FileList.h"

#include <algorithm>

namespace bq::cli {

namespace {

// Any one of these asks for the one-line form, even with a single file.
bool IsFlag(const std::string& a) {
    return a == "-r" || a == "-R" || a == "--recursive" || a == "-H" || a == "--with-filename";
}

} // namespace

// Looks at args without taking anything out, so either form of detect still finds its options
// there. Words starting with "--" are not counted: "--best x" is one file and gives false, "a b"
// gives true. A lone "-" counts as a file.
bool WantsDetectFiles(const Context& ctx) {
    std::size_t files = 0;
    for (const std::string& a : ctx.args) {
        if (IsFlag(a)) return true;
        if (a.rfind("--", 0) != 0) ++files;
    }
    return files > 1;
}

// Exit status: 0 when every file was read, 1 when one could not be (it is
// listed), 2 for bad usage.
int RunDetectFiles(Context& ctx) {
    // TakeFlag stands before the || so that each spelling is removed even when recursive is
    // already true; a leftover "-R" would be refused below.
    bool recursive = false;
    for (const char* r : {"-r", "-R", "--recursive"})
        recursive = ctx.TakeFlag(r) || recursive;
    // These did their work in WantsDetectFiles; here they are only removed, so the check below
    // does not refuse them.
    ctx.TakeFlag("-H");
    ctx.TakeFlag("--with-filename");
    // A lone "-" passes because of the size test; "--apply" or "--best" ends here.
    for (const std::string& a : ctx.args)
        if (a.size() > 1 && a[0] == '-')
            throw UsageError("'" + a + "' does not go with several files (only -r and -H do)");
    // Reached by "detect -r" with no operand.
    if (ctx.args.empty()) throw UsageError("missing FILE");
    const std::vector<FileOperand> files = ExpandOperands(ctx.args, recursive);
    Progress progress(files.size());
    int status = 0;
    std::string out;
    for (const FileOperand& f : files) {
        progress.Step(f.path);
        std::string line = f.path + ": ";
        // A failure is written into the file's line and remembered in status, and the loop goes
        // on, so one unreadable file does not hide the verdicts on the others.
        if (!f.error.empty()) {
            line += "unreadable (" + f.error + ")";
            status = 1;
        } else if (!f.skip.empty()) {
            line += f.skip;
        } else {
            const FileFacts facts = Inspect(f.path);
            if (!facts.error.empty()) {
                line += "unreadable (" + facts.error + ")";
                status = 1;
            } else if (facts.Empty()) {
                // The order of these tests matters: the detector's verdict is used only for a file
                // that is neither empty, binary nor plain ASCII. None of them changes status.
                line += "empty";
            } else if (facts.binary) {
                line += "binary";
            } else if (facts.Ascii()) {
                line += "ASCII 1.00";
            } else {
                line += VerdictWithConfidence(facts.detection);
            }
        }
        out += line + "\n";
        // Lines go out as they come, but not one write per file.
        if (out.size() > 16384) {
            // Lines gather until they pass 16384 bytes, so the buffer stays small however many
            // files there are. The rest is written after the loop.
            progress.Clear();
            WriteOut(out);
            out.clear();
        }
    }
    progress.Clear();
    WriteOut(out);
    return status;
}

} // namespace bq::cli

namespace bq::cli {
namespace {

// CommandHelp finds this text by the exact name "detect", so it must match the registered command.
// The raw string keeps its line breaks and spaces as typed, and starts right after the parenthesis
// to avoid an empty first line.
const HelpRegistrar detectHelp("detect", R"(Usage: brisquill-tool detect [--apply] [--frequency-only] [--best] [FILE]
       brisquill-tool detect [-r] [-H] FILE...

With one FILE (or standard input) the editor's two detectors run in turn and
print their verdicts ("guess: ROW", "frequency: SRC->DST"); text that is UTF-8
or UTF-16 gets "encoding: UTF-8" instead. --apply prints the repaired text
(Windows-1251), --frequency-only runs the letter-frequency detector alone, and
--best prints the verdict of the most exact detector: PAGE CONFIDENCE.

With several files, a folder and -r, or -H, each file gets one line:
  FILE: PAGE CONFIDENCE    the page (WIN1251 DOS866 KOI8-R ALT ISO MAC UTF-8
                           UTF-8-BOM UTF-16LE UTF-16BE) and how sure the
                           detector is, 0.00-1.00 rounded down
  FILE: ASCII 1.00         nothing but ASCII: every page reads it alike
  FILE: empty | binary     not guessed
  FILE: unreadable (REASON)

Options:
  -r, --recursive       look into folders and their folders (symbolic links
                        inside are not followed)
  -H, --with-filename   the one-line form for a single FILE too

Exit status: 0 every file was read; 1 one could not be; 2 bad usage.
)");

} // namespace
} // namespace bq::cli

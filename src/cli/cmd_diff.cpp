// brisquill-tool diff: the differences of two files as `diff -u` writes them,
// so that `patch` applies them, or word by word for reading on a terminal.
// Exit status as diff's: 0 the same, 1 different, 2 trouble.
#include "cli/Tool.h"

#include "core/compare/LineDiff.h"
#include "core/compare/UnifiedDiff.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace bq::cli {

namespace {

struct DiffArgs {
    std::size_t context = 3;
    DiffOptions options;
    bool stripCr = false;
    bool words = false;
    bool colour = false;
    std::string fileA, fileB;
};

std::size_t ContextLines(const std::string& value) {
    if (value.empty() || value.size() > 9 || value.find_first_not_of("0123456789") != std::string::npos)
        throw UsageError("context lines must be a number, not '" + value + "'");
    return static_cast<std::size_t>(std::stoul(value));
}

DiffArgs ParseArgs(const std::vector<std::string>& args) {
    DiffArgs d;
    std::string colour = "auto";
    std::vector<std::string> files;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const auto next = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw UsageError(a + " needs a value");
            return args[++i];
        };
        if (a == "-u") { // -u alone is the format; -u N sets the context too
            if (i + 1 < args.size() && !args[i + 1].empty() &&
                args[i + 1].find_first_not_of("0123456789") == std::string::npos)
                d.context = ContextLines(next());
        } else if (a == "-U") {
            d.context = ContextLines(next());
        } else if (a.rfind("--unified=", 0) == 0) {
            d.context = ContextLines(a.substr(10));
        } else if (a == "-i" || a == "--ignore-case") {
            d.options.ignoreCase = true;
        } else if (a == "-b" || a == "--ignore-space-change") {
            if (d.options.blanks == DiffBlanks::Exact) d.options.blanks = DiffBlanks::IgnoreAmount;
        } else if (a == "-w" || a == "--ignore-all-space") {
            d.options.blanks = DiffBlanks::IgnoreAll;
        } else if (a == "--strip-trailing-cr") {
            d.stripCr = true;
        } else if (a == "--words") {
            d.words = true;
        } else if (a == "--color" || a == "--colour") {
            colour = "always";
        } else if (a.rfind("--color=", 0) == 0 || a.rfind("--colour=", 0) == 0) {
            colour = a.substr(a.find('=') + 1);
            if (colour != "auto" && colour != "always" && colour != "never")
                throw UsageError("--color takes auto, always or never");
        } else if (a.size() > 1 && a[0] == '-') {
            throw UsageError("unknown option '" + a + "'");
        } else {
            files.push_back(a);
        }
    }
    if (files.size() != 2) throw UsageError(files.size() < 2 ? "needs two files, A and B" : "too many arguments");
    d.fileA = files[0];
    d.fileB = files[1];
    d.colour = colour == "always" || (colour == "auto" && isatty(STDOUT_FILENO));
    return d;
}

// "name<TAB>2026-12-15 21:00:00.000000000 +0000", the file's time as diff writes it.
std::string HeaderOf(const std::string& file) {
    struct timespec when {};
    struct stat st {};
    if (file != "-" && stat(file.c_str(), &st) == 0) when = st.st_mtim;
    else clock_gettime(CLOCK_REALTIME, &when);
    struct tm local {};
    localtime_r(&when.tv_sec, &local);
    char stamp[64], zone[16];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
    std::strftime(zone, sizeof zone, "%z", &local);
    char nanos[16];
    std::snprintf(nanos, sizeof nanos, ".%09ld", static_cast<long>(when.tv_nsec));
    return file + "\t" + stamp + nanos + " " + zone;
}

// With CR LF taken as LF the lines are compared without the CR, and written
// as they are.
std::vector<std::string_view> Compared(const std::vector<std::string_view>& lines) {
    std::vector<std::string_view> out(lines);
    for (std::string_view& l : out)
        if (l.size() >= 2 && l[l.size() - 2] == '\r' && l.back() == '\n') l = l.substr(0, l.size() - 2);
    return out;
}

int RunDiff(Context& ctx) {
    const DiffArgs d = ParseArgs(ctx.args);
    // Bytes as they are: a line diff needs no code page; --utf8 only tells how
    // letters fold when case is ignored.
    const std::string a = ctx.ReadBytes(d.fileA), b = ctx.ReadBytes(d.fileB);
    DiffOptions options = d.options;
    options.utf8 = ctx.utf8;
    const std::vector<std::string_view> la = SplitLinesKeepingBreaks(a), lb = SplitLinesKeepingBreaks(b);
    const std::vector<DiffRun> runs =
        d.stripCr ? DiffLines(Compared(la), Compared(lb), options) : DiffLines(la, lb, options);
    if (runs.empty()) return 0;
    const DiffHeader header{HeaderOf(d.fileA), HeaderOf(d.fileB)};
    const std::string out = d.words ? WordDiff(la, lb, runs, d.context, header, options,
                                               d.colour ? ColourWordMarks() : PlainWordMarks())
                                    : UnifiedDiff(la, lb, runs, d.context, header);
    // Written as bytes, whatever --utf8 says: the output must fit the files.
    const bool written = std::fwrite(out.data(), 1, out.size(), stdout) == out.size();
    if (!written || std::fflush(stdout) != 0)
        throw UsageError(std::string("cannot write the output: ") + std::strerror(errno));
    return 1;
}

const Registrar kDiff({"diff", "diff [-u N] [-i] [-b|-w] [--strip-trailing-cr] [--words [--color]] A B",
                       "differences of files A and B as a unified diff that patch applies, or word by word "
                       "(--words); exit 0 the same, 1 different, 2 trouble",
                       RunDiff});

} // namespace

} // namespace bq::cli

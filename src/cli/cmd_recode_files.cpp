// brisquill-tool recode --to PAGE [--from PAGE|auto] [--in-place ...] FILE...:
// converts files between the Cyrillic pages and UTF-8, each file replaced
// crash-safely, files already in the target or too doubtful to guess left alone.
#include "cli/FileCommands.h"
#include "cli/FileList.h"

#include "core/codepages/FileRecode.h"
#include "core/formats/FileIO.h"

#include <cstdio>
#include <cstdlib>
#include <set>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace bq::cli {

namespace {

// Converts text between encodings, either to standard output or in place over a list of files.
// RunRecodeFiles turns the arguments into a Plan; Decide then picks an Outcome for a file from the
// facts Inspect found, before a byte is written. ConvertedSource does the conversion for both
// ways, handing out the new bytes in pieces. In place, each file adds a line to the report and one
// count to a Tally, from which the exit status comes.
constexpr std::size_t kPiece = 256 * 1024;

// The parsed command line: RunRecodeFiles fills it in, and everything after that takes it as
// const.
struct Plan {
    std::optional<DetectedPage> from; // nothing: detect each file
    DetectedPage to = DetectedPage::Utf8;
    bool inPlace = false, dryRun = false, backup = false, recursive = false;
    std::string suffix = "~";
    // Counts only while `from` is empty; a page named by --from is not weighed against it.
    double minConfidence = kConfidentDetection;
};

DetectedPage PageNamed(const std::string& name) {
    if (const auto page = ParseFilePage(name)) return *page;
    throw UsageError("unknown encoding '" + name + "' (use WIN1251, DOS866, KOI8-R, ALT, ISO, MAC or UTF-8)");
}

const char* Name(DetectedPage p) { return DetectedPageName(p); }

// A type apart from NotConvertible, so that CheckConvertible can turn an unfit character into text
// while a read error passes through it.
struct ReadFailed : std::runtime_error {
    using std::runtime_error::runtime_error;
};
struct NotConvertible : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The file's converted bytes, piece by piece, for the safe writer. Throws when
// reading fails or a character cannot be converted, so nothing is replaced.
class ConvertedSource {
public:
    ConvertedSource(const std::string& path, DetectedPage from, DetectedPage to) : conv_(from, to) {
        if (!reader_.Open(path, kPiece)) throw ReadFailed(reader_.Result().error);
    }
    // The view points into out_, which the next call clears, so a piece must be used before asking
    // for another. An empty result stands for the end; that is why the loop reads on when a piece
    // yields no output yet.
    std::optional<std::string_view> Next() {
        out_.clear();
        while (out_.empty() && !done_) {
            if (const auto piece = reader_.Next()) {
                conv_.Convert(*piece, out_);
                continue;
            }
            // No piece means either the end of the file or a read error, and Result tells which.
            // Without this test a broken read would pass for a complete, shorter file.
            if (!reader_.Result()) throw ReadFailed(reader_.Result().error);
            done_ = true;
            // Finish can still add bytes to out_, so they are handed out first and the end is
            // reported by the following call. done_ is already set, which keeps that call from
            // finishing the converter again.
            if (!conv_.Finish(out_)) throw NotConvertible(Why(conv_));
        }
        if (out_.empty()) return std::nullopt;
        return std::string_view(out_);
    }
    static std::string Why(const PageConverter& c) {
        if (c.Malformed()) return std::to_string(c.Malformed()) + " bytes are not well-formed UTF-8";
        char first[16];
        // At least four hex digits: 0x416 becomes "U+0416" and 0x1F600 becomes "U+1F600". Even
        // eight digits fit in the 16 bytes.
        std::snprintf(first, sizeof first, "U+%04X", static_cast<unsigned>(c.FirstUnfit()));
        return std::to_string(c.Unfit()) + " characters have no byte in the target (the first " + first + ")";
    }

private:
    FileReader reader_;
    PageConverter conv_;
    std::string out_;
    bool done_ = false;
};

// A run over the whole file that converts into nothing: can every character go?
std::string CheckConvertible(const std::string& path, DetectedPage from, DetectedPage to) {
    ConvertedSource source(path, from, to);
    try {
        while (source.Next()) {
        }
    } catch (const NotConvertible& e) {
        return e.what();
    }
    // Empty text is what callers test for: no reason against the conversion.
    return {};
}

IoResult CopyFile(const std::string& from, const std::string& to) {
    FileReader reader;
    if (!reader.Open(from, kPiece)) return reader.Result();
    IoResult r = WriteFileAtomic(to, [&]() -> std::optional<std::string_view> {
        const auto piece = reader.Next();
        // Throwing breaks off the write. Returning no value here would look like the end of the
        // file and leave a shortened copy as the back-up.
        if (!piece && !reader.Result()) throw ReadFailed(reader.Result().error);
        return piece;
    });
    struct stat st;
    // The mask drops the file type bits and keeps the permissions with set-user-ID, set-group-ID
    // and sticky: 0100644 gives 0644.
    if (r && ::stat(from.c_str(), &st) == 0) ::chmod(to.c_str(), st.st_mode & 07777);
    return r;
}

// In place, Failed and Doubtful make the exit status 1; on the way to standard output LeftAlone
// does so too, since nothing is written. In a dry run Converted means that the file would be
// converted.
enum class Outcome { Converted, Already, LeftAlone, Doubtful, Failed };

// One count for each Outcome. The loop adds exactly one per operand, so the five add up to the
// number of files listed.
struct Tally {
    std::size_t converted = 0, already = 0, leftAlone = 0, doubtful = 0, failed = 0;
};

struct Decision {
    Outcome outcome;
    std::string note;       // the report's text after "FILE: "
    // Has a meaning only with Outcome::Converted; the other outcomes leave the default in place.
    DetectedPage from = DetectedPage::Win1251;
};

// What to do with a file, from what it holds.
Decision Decide(const Plan& plan, const FileFacts& facts) {
    const char* to = Name(plan.to);
    if (!facts.error.empty()) return {Outcome::Failed, "failed: cannot read: " + facts.error};
    // Tested before plan.from is looked at, so naming a page with --from does not get a binary
    // file converted.
    if (facts.binary) return {Outcome::LeftAlone, "binary, left alone"};
    // Nothing but ASCII reads the same in every one of them.
    if (facts.Empty() || facts.Ascii()) return {Outcome::Already, std::string("already ") + to + " (ASCII), left alone"};
    // Valid UTF-8 is never converted to UTF-8 again, whatever --from says.
    if (plan.to == DetectedPage::Utf8 && facts.whole.validUtf8)
        return {Outcome::Already, "already UTF-8, left alone"};
    DetectedPage from;
    if (plan.from) {
        from = *plan.from;
        // Also reached when the target is UTF-8: malformed text under --from UTF-8 --to UTF-8
        // fails here instead of passing as "already" further down.
        if (from == DetectedPage::Utf8 && !facts.whole.validUtf8) return {Outcome::Failed, "failed: not valid UTF-8"};
    } else {
        const CodePageDetection& d = facts.detection;
        // Stands before the confidence test, so UTF-16 is reported as left alone and not as
        // doubtful, however sure the detector is.
        if (d.page == DetectedPage::Utf16Le || d.page == DetectedPage::Utf16Be)
            return {Outcome::LeftAlone, DetectionName(d) + ", left alone (not converted from UTF-16)"};
        // A confidence equal to the limit passes: with a limit of 0.5, 0.49 is doubtful and 0.5
        // goes on.
        if (d.confidence < plan.minConfidence)
            return {Outcome::Doubtful, "doubtful (" + VerdictWithConfidence(d) + "), left alone"};
        from = d.page;
    }
    if (from == plan.to) return {Outcome::Already, std::string("already ") + to + ", left alone"};
    return {Outcome::Converted, std::string(Name(from)) + " -> " + to, from};
}

// One file in place; the report line's text after "FILE: ".
Decision ConvertInPlace(const Plan& plan, const std::string& path) {
    Decision d = Decide(plan, Inspect(path));
    if (d.outcome != Outcome::Converted) return d;
    // The trial run comes before the dry-run test, so that a dry run lists these failures too, and
    // before the back-up, so that a file refused here leaves no copy behind.
    if (d.from == DetectedPage::Utf8) {
        const std::string why = CheckConvertible(path, d.from, plan.to);
        if (!why.empty()) return {Outcome::Failed, "failed: " + why + ", left alone"};
    }
    if (plan.dryRun) {
        // The outcome stays Converted, so the file is counted under "would convert" in the
        // summary.
        d.note = "would convert " + d.note;
        return d;
    }
    // The copy must be complete before the original is replaced; when it cannot be written, the
    // file is not touched.
    if (plan.backup) {
        const IoResult r = CopyFile(path, path + plan.suffix);
        if (!r) return {Outcome::Failed, "failed: cannot write the back-up copy " + path + plan.suffix + ": " + r.error};
    }
    try {
        // Reads the old file while the new text is being written. That works because
        // WriteFileAtomic puts the new text under `path` only once it has all of it.
        ConvertedSource source(path, d.from, plan.to);
        const IoResult r = WriteFileAtomic(path, [&] { return source.Next(); });
        if (!r) return {Outcome::Failed, "failed: cannot write: " + r.error + " (the file is as it was)"};
    } catch (const std::runtime_error& e) {
        return {Outcome::Failed, std::string("failed: ") + e.what() + " (the file is as it was)"};
    }
    return d;
}

// Without --in-place: one file, or standard input, to standard output.
int ConvertToOutput(const Plan& plan, const std::vector<std::string>& operands) {
    if (operands.size() > 1) throw UsageError("several files need --in-place");
    const std::string file = operands.empty() ? std::string("-") : operands[0];
    std::string path = file;
    std::string held; // standard input, read whole (it cannot be read twice)
    if (file == "-") {
        const IoResult r = ReadFileBytes("/dev/stdin", held);
        if (!r) throw UsageError("cannot read standard input: " + r.error);
        // mkstemp writes the chosen name over the X's, so this has to be a writable array and not
        // a pointer to a literal.
        char tmpl[] = "/tmp/brisquill-tool-XXXXXX";
        // mkstemp creates the file as well, which reserves the name; the descriptor is closed
        // because the writer below takes a path.
        const int fd = ::mkstemp(tmpl);
        if (fd < 0) throw UsageError("cannot hold standard input");
        ::close(fd);
        path = tmpl;
        const IoResult w = WriteFileAtomic(path, held);
        if (!w) {
            ::unlink(path.c_str());
            throw UsageError("cannot hold standard input: " + w.error);
        }
    }
    // Removes the held copy on each way out from here, also when ConvertFileToOutput throws. For a
    // named file the path is empty, so the user's own file is never deleted.
    struct Unlink {
        std::string path;
        ~Unlink() {
            if (!path.empty()) ::unlink(path.c_str());
        }
    } cleanup{file == "-" ? path : std::string()};
    const Decision d = Decide(plan, Inspect(path));
    if (d.outcome != Outcome::Converted && d.outcome != Outcome::Already) {
        // Goes to standard error, so the message cannot end up in the converted text of a
        // pipeline.
        std::fprintf(stderr, "brisquill-tool recode: %s: %s\n", file.c_str(), d.note.c_str());
        return 1;
    }
    // Text already in the target encoding is still written out, with the same page on both sides,
    // so that a pipeline gets its input and not an empty stream.
    ConvertFileToOutput(path, d.outcome == Outcome::Converted ? d.from : plan.to, plan.to, file);
    return 0;
}

} // namespace

void ConvertFileToOutput(const std::string& path, DetectedPage from, DetectedPage to, const std::string& shownName) {
    // Reads the whole file once before the first WriteOut, while "nothing written" is still true.
    // With the same page on both sides there is nothing to look for.
    if (from == DetectedPage::Utf8 && from != to) {
        const std::string why = CheckConvertible(path, from, to);
        if (!why.empty()) throw UsageError(shownName + ": " + why + "; nothing written");
    }
    try {
        ConvertedSource source(path, from, to);
        while (const auto piece = source.Next())
            WriteOut(*piece);
    } catch (const ReadFailed& e) {
        throw UsageError("cannot read " + shownName + ": " + e.what());
    }
}

// Tells the option form from "recode FROM TO [FILE]". One of the four anywhere is enough, and args
// is left as it is for RunRecodeFiles to parse.
bool WantsRecodeFiles(const Context& ctx) {
    for (const std::string& a : ctx.args)
        if (a == "--to" || a == "--from" || a == "--in-place" || a == "-i") return true;
    return false;
}

// Exit status: 0 when every file is in the target encoding now (converted, or
// already), binary files and links left alone counting as nothing to do; 1
// when a file failed or was too doubtful to convert (each is listed); 2 for bad usage.
int RunRecodeFiles(Context& ctx) {
    Plan plan;
    std::string value;
    if (!ctx.TakeOption("--to", value)) throw UsageError("missing --to ENCODING");
    plan.to = PageNamed(value);
    // "auto" leaves plan.from empty, the same as giving no --from, and Decide then goes by the
    // detector.
    if (ctx.TakeOption("--from", value) && value != "auto" && value != "AUTO") plan.from = PageNamed(value);
    plan.inPlace = ctx.TakeFlag("--in-place") || ctx.TakeFlag("-i");
    plan.dryRun = ctx.TakeFlag("--dry-run") || ctx.TakeFlag("-n");
    plan.backup = ctx.TakeFlag("--backup");
    if (ctx.TakeOption("--suffix", plan.suffix)) {
        // The suffix is put straight after the path: an empty one would name the original itself,
        // and one with '/' a file in another folder.
        if (plan.suffix.empty() || plan.suffix.find('/') != std::string::npos)
            throw UsageError("--suffix needs a non-empty suffix without '/'");
        plan.backup = true;
    }
    for (const char* r : {"-r", "-R", "--recursive"})
        plan.recursive = ctx.TakeFlag(r) || plan.recursive;
    if (ctx.TakeOption("--min-confidence", value)) {
        char* end = nullptr;
        plan.minConfidence = std::strtod(value.c_str(), &end);
        // An empty value needs its own test, as strtod then stops at the terminating zero just as
        // it does after a good number. Text after the number, as in "0.9x", fails on *end. The
        // range is written as a negation so that "nan", for which both comparisons are false, is
        // refused too.
        if (value.empty() || *end || !(plan.minConfidence >= 0 && plan.minConfidence <= 1))
            throw UsageError("--min-confidence takes a number from 0 to 1");
    }
    // Must come after the last option is taken, since whatever still begins with '-' counts as
    // unknown. A lone "-" passes, being one character long; ConvertToOutput reads it as standard
    // input.
    for (const std::string& a : ctx.args)
        if (a.size() > 1 && a[0] == '-') throw UsageError("unknown option '" + a + "' (see recode --help)");
    if (!plan.inPlace) {
        if (plan.dryRun || plan.backup || plan.recursive)
            throw UsageError("--dry-run, --backup and -r go with --in-place");
        return ConvertToOutput(plan, ctx.args);
    }
    if (ctx.args.empty()) throw UsageError("missing FILE");

    const std::vector<FileOperand> files = ExpandOperands(ctx.args, plan.recursive);
    Progress progress(files.size());
    Tally tally;
    std::set<std::pair<dev_t, ino_t>> seen; // a file under two names is converted once
    std::string report;
    for (const FileOperand& f : files) {
        progress.Step(f.path);
        Decision d{Outcome::Failed, {}};
        struct stat st;
        if (!f.error.empty()) {
            d = {Outcome::Failed, "failed: " + f.error};
        } else if (!f.skip.empty()) {
            d = {Outcome::LeftAlone, f.skip + ", left alone"};
        } else if (::stat(f.path.c_str(), &st) == 0 && !seen.insert({st.st_dev, st.st_ino}).second) {
            // stat follows symbolic links, so device and inode number find the same file behind a
            // link or a second hard link. When stat fails, the file goes on to ConvertInPlace.
            d = {Outcome::Already, "the same file as one before, done once"};
        } else {
            d = ConvertInPlace(plan, f.path);
        }
        switch (d.outcome) {
        case Outcome::Converted: ++tally.converted; break;
        case Outcome::Already: ++tally.already; break;
        case Outcome::LeftAlone: ++tally.leftAlone; break;
        case Outcome::Doubtful: ++tally.doubtful; break;
        case Outcome::Failed: ++tally.failed; break;
        }
        report += f.path + ": " + d.note + "\n";
        // Long runs write the report in blocks of a little over 16 KB. The progress line is
        // cleared first, or the two would mix on a terminal.
        if (report.size() > 16384) {
            progress.Clear();
            WriteOut(report);
            report.clear();
        }
    }
    progress.Clear();
    char summary[256];
    std::snprintf(summary, sizeof summary, "%s %zu, already %s %zu, left alone %zu, doubtful %zu, failed %zu\n",
                  plan.dryRun ? "would convert" : "converted", tally.converted, Name(plan.to), tally.already,
                  tally.leftAlone, tally.doubtful, tally.failed);
    WriteOut(report + summary);
    return tally.failed || tally.doubtful ? 1 : 0;
}

} // namespace bq::cli

namespace bq::cli {
namespace {

// The defaults quoted in this text are typed by hand: a change to Plan's suffix or to its
// confidence limit has to be made here as well.
const HelpRegistrar recodeHelp("recode", R"(Usage: brisquill-tool recode FROM TO [FILE]
       brisquill-tool recode [--from ENCODING|auto] --to ENCODING [FILE]
       brisquill-tool recode --in-place [--from ENCODING|auto] --to ENCODING [OPTIONS] FILE...

The first form converts FILE (or standard input) to standard output as the
coding window does, byte for byte between the pages WIN1251 DOS866 KOI8-R ALT
ISO MAC; with UTF-8 on either side it converts by character.

With --to, FILE (or standard input) is converted to standard output, its
encoding found by the detector unless --from names it (iconv-like). With
--in-place, every FILE is converted and replaced crash-safely: the new text
goes to a temporary file that replaces the old one in one step; owner, group,
permissions, extended attributes, symbolic links and hard links are kept. A
file is left alone, and listed, when it is already in the target encoding
(ASCII is in all of them), when it is binary, when it is UTF-16, and when the
detector is not sure enough of its encoding.

Encodings: WIN1251 (WIN, ANSI), DOS866 (IBM), KOI8-R (KOI), ALT, ISO, MAC, UTF-8.

Options:
  --from ENCODING   the files' encoding; "auto" (the default) detects each file's
  --to ENCODING     the encoding to convert to
  -i, --in-place    replace each FILE by its conversion
  -n, --dry-run     only list what would be converted
  --backup          keep each original as FILE~ (with --in-place)
  --suffix SUFFIX   the back-up copy's suffix instead of "~" (implies --backup)
  -r, --recursive   convert the files in each folder named, and in its folders;
                    symbolic links inside are not followed
  --min-confidence N  the detector's confidence (0 to 1) a file needs to be
                    converted with --from auto; 0.95 unless given

Each file gets one line ("FILE: KOI8-R -> UTF-8", "FILE: already UTF-8, left
alone", ...), then a summary. On a terminal a progress line shows on standard
error during long runs.

Exit status: 0 every file is in the target encoding now (binary files and
links left alone count as nothing to do); 1 a file could not be read, written
or converted, or was too doubtful to convert; 2 bad usage.
)");

} // namespace
} // namespace bq::cli

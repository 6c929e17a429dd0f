/*
 * Turns operands into a flat list of paths, each to be read, skipped with a reason or reported
 * with an error, then learns what a file holds in a single pass over its bytes. Results go to
 * standard output and the progress line to standard error. Both may share one terminal, so the
 * line has to be cleared before a report is printed; the destructor clears what is left.
 */
#include "cli/FileList.h"

#include "cli/Tool.h"
#include "core/codepages/Utf8Check.h"
#include "core/formats/FileIO.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace bq::cli {

namespace fs = std::filesystem;

namespace {

std::string KindOf(const struct stat& st) {
    if (S_ISLNK(st.st_mode)) return "symbolic link, not followed";
    if (S_ISDIR(st.st_mode)) return "folder";
    return "not a regular file";
}

// Depth first, a folder's entries in byte order of their names. The names are gathered before any
// descent, so no directory stays open while its subfolders are walked.
void Walk(const std::string& dir, std::vector<FileOperand>& out) {
    std::error_code ec;
    std::vector<std::string> names;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        names.push_back(it->path().filename().string());
    // Also reached when the listing breaks off midway: the names read so far are dropped and the
    // folder gives one error entry.
    if (ec) {
        out.push_back({dir, {}, ec.message()});
        return;
    }
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        const std::string path = dir == "/" ? "/" + name : dir + "/" + name;
        struct stat st;
        // lstat, unlike stat, reports the link itself. Following it could lead back to a folder
        // above and walk in circles.
        if (::lstat(path.c_str(), &st) != 0) {
            out.push_back({path, {}, std::strerror(errno)});
        } else if (S_ISDIR(st.st_mode)) {
            Walk(path, out);
        } else if (S_ISREG(st.st_mode)) {
            out.push_back({path, {}, {}});
        } else {
            out.push_back({path, KindOf(st), {}});
        }
    }
}

constexpr std::size_t kPiece = 256 * 1024;

// A UTF-16 mark is tested first, because plain Latin letters in UTF-16 carry zero bytes. Otherwise
// one NUL decides, or more than a tenth of control characters: 10 in 100 bytes still pass, 11 do
// not. An empty sample is not binary.
bool LooksBinary(std::string_view sample) {
    if (sample.substr(0, 2) == "\xFF\xFE" || sample.substr(0, 2) == "\xFE\xFF") return false;
    std::size_t controls = 0;
    for (unsigned char c : sample) {
        if (c == 0) return true;
        // Tab, line breaks, form feed, the DOS end-of-file mark and escape are at home in text.
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f' && c != 0x1A && c != 0x1B) ++controls;
    }
    return controls * 10 > sample.size();
}

std::int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

std::vector<FileOperand> ExpandOperands(const std::vector<std::string>& operands, bool recursive) {
    std::vector<FileOperand> out;
    for (const std::string& op : operands) {
        struct stat st;
        if (::stat(op.c_str(), &st) != 0) {
            out.push_back({op, {}, std::strerror(errno)});
        } else if (S_ISDIR(st.st_mode)) {
            if (recursive) {
                std::string dir = op;
                // "docs//" becomes "docs", so the paths built from it have single slashes; "/"
                // itself is kept.
                while (dir.size() > 1 && dir.back() == '/')
                    dir.pop_back();
                Walk(dir, out);
            } else {
                out.push_back({op, {}, "is a folder (use -r to go into it)"});
            }
        } else if (S_ISREG(st.st_mode)) {
            out.push_back({op, {}, {}});
        } else {
            out.push_back({op, KindOf(st), {}});
        }
    }
    return out;
}

FileFacts Inspect(const std::string& path) {
    FileFacts f;
    FileReader reader;
    if (!reader.Open(path, kPiece)) {
        f.error = reader.Result().error;
        return f;
    }
    Utf8Validator utf8;
    while (const std::optional<std::string_view> piece = reader.Next()) {
        if (f.sample.size() < kDetectSampleLength)
            f.sample.append(piece->substr(0, kDetectSampleLength - f.sample.size()));
        // The validator is fed every piece, also after the sample is full, so a bad byte late in
        // the file still counts.
        utf8.Feed(*piece);
        f.whole.size += piece->size();
    }
    // The loop ends both at the end of the file and on a failed read; the result tells which.
    if (!reader.Result()) {
        f.error = reader.Result().error;
        return f;
    }
    f.whole.validUtf8 = utf8.Valid();
    f.whole.nonAscii = utf8.SawNonAscii();
    f.binary = LooksBinary(f.sample);
    if (!f.binary) f.detection = DetectCodePageOfSample(f.sample, f.whole);
    return f;
}

std::string VerdictWithConfidence(const CodePageDetection& d) {
    char confidence[16];
    // Rounding down by hand: "%.2f" alone would print 0.996 as 1.00.
    std::snprintf(confidence, sizeof confidence, "%.2f", std::floor(d.confidence * 100) / 100);
    return DetectionName(d) + " " + confidence;
}

void WriteOut(std::string_view bytes) {
    // The flush belongs to the check: fwrite may only fill the buffer, and a full disk then shows
    // at the flush.
    if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size() || std::fflush(stdout) != 0)
        throw OutputError(std::string("cannot write the output: ") + std::strerror(errno));
}

Progress::Progress(std::size_t total) : total_(total), terminal_(::isatty(2) != 0), start_(NowMs()) {}

Progress::~Progress() { Clear(); }

void Progress::Step(const std::string& path) {
    // Counted before any early return, so the number shown is right even when most steps draw
    // nothing.
    ++done_;
    if (!terminal_) return;
    const std::int64_t now = NowMs();
    // Quiet for short runs; then a few updates a second.
    if (now - start_ < 500 || now - last_ < 100) return;
    last_ = now;
    // The end of the path is kept, as it holds the file's name: 60 bytes become "..." and the last
    // 47.
    std::string name = path.size() > 50 ? "..." + path.substr(path.size() - 47) : path;
    std::fprintf(stderr, "\r\033[K[%zu/%zu] %s", done_, total_, name.c_str());
    std::fflush(stderr);
    shown_ = true;
}

void Progress::Clear() {
    if (!shown_) return;
    std::fprintf(stderr, "\r\033[K");
    std::fflush(stderr);
    shown_ = false;
}

} // namespace bq::cli

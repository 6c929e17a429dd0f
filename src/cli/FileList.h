#pragma once
// The file operands of the commands that work on many files (detect FILE...,
// recode --in-place FILE...): folders walked with -r, and what each file holds
// found in one read, for the detector and for the decision to convert.
#include "core/codepages/DetectCodePage.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace bq::cli {

// One operand after the walk. Only regular files are looked into; the rest are
// reported by `skip` ("symbolic link", "not a regular file", ...). `error` is
// set when the operand could not be looked at at all (a missing file, an
// unreadable folder).
struct FileOperand {
    std::string path;
    std::string skip;
    std::string error;
};

// Every file the operands name, in order; with `recursive`, the files of each
// folder in name order, symbolic links met inside a folder not followed (the
// ones named on the command line are). A folder without `recursive` is an error.
std::vector<FileOperand> ExpandOperands(const std::vector<std::string>& operands, bool recursive);

// What a file holds, from one read of it piece by piece.
struct FileFacts {
    std::string error; // reading failed: the system's reason
    WholeFileFacts whole;
    std::string sample; // the start, kDetectSampleLength bytes at most
    bool binary = false; // a NUL or many control characters in the sample, and no UTF-16 mark
    CodePageDetection detection;
    bool Empty() const { return whole.size == 0; }
    bool Ascii() const { return whole.validUtf8 && !whole.nonAscii; }
};
FileFacts Inspect(const std::string& path);

// "KOI8-R 0.97": a verdict and its confidence rounded down to two decimals, so
// that 1.00 means certain.
std::string VerdictWithConfidence(const CodePageDetection& d);

// Bytes to standard output as they are (file names are not text in any page);
// OutputError when they cannot be written.
void WriteOut(std::string_view bytes);

// A one-line progress report on standard error while it is a terminal and the
// run has lasted a moment; gone when the run ends.
class Progress {
public:
    explicit Progress(std::size_t total);
    ~Progress();
    void Step(const std::string& path);
    // Clears the line so that a report can be printed.
    void Clear();

private:
    std::size_t total_, done_ = 0;
    bool terminal_;
    bool shown_ = false;
    std::int64_t start_, last_ = 0;
};

} // namespace bq::cli

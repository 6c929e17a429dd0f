#pragma once
// detect and recode over many files (cmd_detect_files.cpp, cmd_recode_files.cpp);
// the single-file forms in cmd_codepages.cpp hand over to these.
#include "cli/Tool.h"
#include "core/codepages/DetectCodePage.h"

#include <string>

namespace bq::cli {

// detect with several files, a folder, -r or -H: one line per file.
bool WantsDetectFiles(const Context& ctx);
int RunDetectFiles(Context& ctx);

// recode with --to (and --from, --in-place, ...): iconv-like, in place for many files.
bool WantsRecodeFiles(const Context& ctx);
int RunRecodeFiles(Context& ctx);

// Streams a file's bytes converted from one encoding to another to standard
// output. A UTF-8 file whose characters do not all fit the target is refused
// before anything is written (UsageError naming `shownName`).
void ConvertFileToOutput(const std::string& path, DetectedPage from, DetectedPage to, const std::string& shownName);

} // namespace bq::cli

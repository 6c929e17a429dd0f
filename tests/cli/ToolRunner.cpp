/*
 * Runs the tool through the shell with its three standard streams tied to files in one temporary
 * folder, then reads the results back. The folder is made on first use and shared by all calls in
 * the process, so a repeated TempFile name overwrites the earlier file.
 */
#include "ToolRunner.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
const fs::path& TempDir() {
    static fs::path dir = [] {
        std::string tmpl = (fs::temp_directory_path() / "bqtool-XXXXXX").string();
        // mkdtemp fills in the X's in place, so it needs a writable string.
        fs::path p = mkdtemp(tmpl.data());
        std::atexit([] { std::error_code ec; fs::remove_all(TempDir(), ec); });
        return p;
    }();
    return dir;
}

std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string Quote(const std::string& s) {
    std::string q = "'";
    // A quote closes the string, adds an escaped quote and opens it again: a'b becomes 'a'\''b'.
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}
} // namespace

std::string TempFile(const std::string& name, const std::string& contents) {
    fs::path p = TempDir() / name;
    // The stream closes at the end of the statement, so the contents are on disk before a tool
    // reads them.
    std::ofstream(p, std::ios::binary) << contents;
    return p.string();
}

ToolResult RunTool(const std::vector<std::string>& args, const std::string& input) {
    // The number gives each run its own three files.
    static int n = 0;
    ++n;
    const fs::path in = TempDir() / ("in" + std::to_string(n));
    const fs::path out = TempDir() / ("out" + std::to_string(n));
    const fs::path err = TempDir() / ("err" + std::to_string(n));
    std::ofstream(in, std::ios::binary) << input;
    std::string cmd = Quote(BRISQUILL_TOOL);
    for (const auto& a : args) cmd += " " + Quote(a);
    cmd += " <" + Quote(in.string()) + " >" + Quote(out.string()) + " 2>" + Quote(err.string());
    int rc = std::system(cmd.c_str());
    ToolResult r;
    r.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    r.out = Slurp(out);
    r.err = Slurp(err);
    return r;
}

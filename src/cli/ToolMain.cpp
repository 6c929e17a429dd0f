// brisquill-tool: the editor's text functions from a shell.
#include "cli/Tool.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <iostream>

namespace {

void PrintHelp() {
    std::cout << "Usage: brisquill-tool [--utf8] COMMAND [ARGS] [FILE]\n"
                 "Reads FILE (or standard input) as Windows-1251 bytes and writes the result to standard\n"
                 "output. --utf8 reads and writes UTF-8 instead. Exit status 2 means bad input.\n\n"
                 "Commands:\n";
    for (const auto& c : bq::cli::Commands()) {
        std::string syn = c.synopsis;
        std::cout << "  " << syn;
        if (syn.size() < 44) std::cout << std::string(44 - syn.size(), ' ');
        else std::cout << "\n" << std::string(46, ' ');
        std::cout << c.summary << "\n";
    }
}

// Everything written must have reached standard output: a full disk or a closed
// output turns a success into exit status 1 (for --help too).
int Finish(int status, const std::string& name) {
    errno = 0;
    std::cout.flush();
    const bool written = std::cout && std::fflush(stdout) == 0 && !std::ferror(stdout);
    if (written || status != 0) return status; // a failure was reported already
    const int err = errno;
    std::cerr << "brisquill-tool" << (name.empty() ? "" : " " + name) << ": cannot write the output: "
              << std::strerror(err ? err : EIO) << "\n";
    return 1;
}

int Run(int argc, char** argv, std::string& name) {
    bq::cli::Context ctx;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--utf8") ctx.utf8 = true;
        else if (a == "--help" || a == "-h") {
            PrintHelp();
            return 0;
        } else if (name.empty()) name = a;
        else ctx.args.push_back(a);
    }
    if (name.empty()) {
        PrintHelp();
        return 2;
    }
    for (const auto& c : bq::cli::Commands()) {
        if (name == c.name) {
            try {
                return c.run(ctx);
            } catch (const bq::cli::OutputError& e) {
                std::cerr << "brisquill-tool " << name << ": " << e.what() << "\n";
                return 1;
            } catch (const bq::cli::UsageError& e) {
                std::cerr << "brisquill-tool " << name << ": " << e.what() << "\n";
                return 2;
            } catch (const std::exception& e) {
                std::cerr << "brisquill-tool " << name << ": " << e.what() << "\n";
                return 2;
            }
        }
    }
    std::cerr << "brisquill-tool: unknown command '" << name << "' (see --help)\n";
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    bq::cli::GuardStandardStreams();
    std::string name;
    const int status = Run(argc, argv, name);
    return Finish(status, name);
}

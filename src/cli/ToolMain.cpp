// brisquill-tool: the editor's text functions from a shell.
#include "cli/Help.h"
#include "cli/Tool.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <iostream>

namespace {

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
    const bool russian = bq::cli::RussianLocale();
    bool help = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--complete") {
            // For the shell's completion: the words typed so far, the last one partial.
            for (const auto& w : bq::cli::CompletionWords(std::vector<std::string>(argv + i + 1, argv + argc)))
                std::cout << w << "\n";
            return 0;
        }
        if (a == "--utf8") ctx.utf8 = true;
        else if (a == "--help" || (a == "-h" && name.empty())) help = true;
        else if (a == "--version" && name.empty()) {
            bq::cli::PrintVersion(std::cout);
            return 0;
        } else if (name.empty()) name = a;
        else ctx.args.push_back(a);
    }
    if (name.empty()) {
        bq::cli::PrintHelp(std::cout, russian);
        return help ? 0 : 2;
    }
    for (const auto& c : bq::cli::Commands()) {
        if (name == c.name) {
            if (help) {
                bq::cli::PrintCommandHelp(std::cout, c, russian);
                return 0;
            }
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

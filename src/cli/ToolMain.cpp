// brisquill-tool: the editor's text functions from a shell.
#include "cli/Tool.h"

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

// `brisquill-tool COMMAND --help`.
int PrintCommandHelp(const std::string& name) {
    for (const auto& c : bq::cli::Commands()) {
        if (name != c.name) continue;
        if (const char* text = bq::cli::CommandHelp(name)) std::cout << text;
        else std::cout << "Usage: brisquill-tool " << c.synopsis << "\n" << c.summary << "\n";
        return 0;
    }
    std::cerr << "brisquill-tool: unknown command '" << name << "' (see --help)\n";
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    bq::cli::Context ctx;
    std::string name;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--utf8") ctx.utf8 = true;
        else if ((a == "--help" || a == "-h") && name.empty()) {
            PrintHelp();
            return 0;
        } else if (a == "--help") {
            return PrintCommandHelp(name);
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

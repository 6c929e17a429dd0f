#pragma once
// The command framework of brisquill-tool. Each subsystem adds its commands in
// its own file with a static `bq::cli::Registrar`.
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace bq::cli {

// Bad input: the message goes to standard error as one line, exit status 2.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The output could not be written (a full disk, a closed pipe): exit status 1, so
// `tool ... > out && mv out in` never replaces a file with a cut-off result.
struct OutputError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Context {
public:
    std::vector<std::string> args; // the command's own arguments, global options removed
    bool utf8 = false;             // --utf8: read and write UTF-8 at the edges

    // Text of FILE, or standard input when FILE is empty or "-", as Windows-1251 bytes.
    std::string ReadText(const std::string& file) const;
    // Raw bytes of a file, never converted (key files and the like).
    std::string ReadBytes(const std::string& file) const;
    // Bytes read from the outside as Windows-1251 text (converted under --utf8, where
    // malformed UTF-8 and characters without a Windows-1251 byte are refused).
    std::string AsText(std::string bytes) const;
    // Writes Windows-1251 bytes to standard output (converted under --utf8).
    void WriteText(const std::string& bytes) const;

    // For functions that work byte by byte or with a bounded look back: reads
    // FILE (or standard input) piece by piece, hands each piece of Windows-1251
    // bytes to `piece` and writes its result at once, then writes what `finish`
    // returns. Memory stays the same whatever the input's length, and output
    // starts before the input ends.
    using PieceFunction = std::function<std::string(std::string_view)>;
    void StreamText(const std::string& file, const PieceFunction& piece,
                    const std::function<std::string()>& finish = {}) const;

    // Argument i, or UsageError naming what is missing.
    const std::string& Arg(std::size_t i, const char* what) const;
    // Takes "--name VALUE" out of args; returns false when absent.
    bool TakeOption(const std::string& name, std::string& value);
    // Takes a flag "--name" out of args.
    bool TakeFlag(const std::string& name);
    // The optional FILE argument at position i ("" when absent); more arguments are an error.
    std::string OptionalFile(std::size_t i) const;
};

struct Command {
    const char* name;
    const char* synopsis; // e.g. "recode FROM TO [FILE]"
    const char* summary;  // one line for --help
    int (*run)(Context&);
};

struct Registrar {
    explicit Registrar(const Command& c);
};

const std::vector<Command>& Commands();

// At start: a closed standard stream's number is held by /dev/null opened for
// reading, so no file opened later passes for it; reading a closed standard input
// is then refused with a clear message, and writing a closed output fails.
void GuardStandardStreams();
// UsageError when standard input was closed.
void CheckStandardInput();

// UTF-8 text as Windows-1251 bytes. Malformed UTF-8 and characters Windows-1251
// has no byte for are refused (UsageError naming them), never replaced.
std::string FittingCp1251(std::string_view utf8);

// The words a placeholder of the synopses stands for ("FROM", "TO": page names;
// "NAME": converter names), offered by shell completion.
struct Placeholder {
    const char* name;
    std::vector<std::string> (*words)();
};
struct PlaceholderRegistrar {
    explicit PlaceholderRegistrar(const Placeholder& p);
};
const std::vector<Placeholder>& Placeholders();

// A command's own help, shown by `brisquill-tool COMMAND --help`; a command
// without one shows its synopsis and summary.
struct HelpRegistrar {
    HelpRegistrar(const char* command, const char* text);
};
const char* CommandHelp(std::string_view command); // nullptr when none

} // namespace bq::cli

/*
 * Holds the lists that static registrar objects fill with commands, help texts and placeholders,
 * and gives commands their input, output and argument handling. Text comes in through ReadBytes
 * and AsText, is turned into Windows-1251 when utf8 is set, and leaves through WriteText, which
 * converts it back. GuardStandardStreams has to run before any file is opened, and
 * CheckStandardInput relies on the flag it sets. Trouble is thrown as UsageError or OutputError
 * for the caller to report.
 */
#include "cli/Tool.h"

#include "core/codec/Cp1251.h"
#include "core/codec/TextEncoding.h"
#include "core/formats/FileIO.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

namespace bq::cli {

namespace {
// A local static is built on the first call, so registrars in other files can add to it whatever
// order their static objects are constructed in.
std::vector<Command>& registry() {
    static std::vector<Command> r;
    return r;
}
} // namespace

Registrar::Registrar(const Command& c) { registry().push_back(c); }

namespace {
std::vector<std::pair<const char*, const char*>>& helps() {
    static std::vector<std::pair<const char*, const char*>> h;
    return h;
}
} // namespace

HelpRegistrar::HelpRegistrar(const char* command, const char* text) { helps().emplace_back(command, text); }

// The first text registered for a name wins. Texts are kept as bare pointers, so they must outlive
// the list, as string literals do.
const char* CommandHelp(std::string_view command) {
    for (const auto& [name, text] : helps())
        if (command == name) return text;
    return nullptr;
}

namespace {
std::vector<Placeholder>& placeholders() {
    static std::vector<Placeholder> p;
    return p;
}
} // namespace

PlaceholderRegistrar::PlaceholderRegistrar(const Placeholder& p) { placeholders().push_back(p); }

const std::vector<Placeholder>& Placeholders() { return placeholders(); }

// Registration order across files is unspecified, so the shared list is sorted by name on each
// call.
const std::vector<Command>& Commands() {
    auto& r = registry();
    std::sort(r.begin(), r.end(), [](const Command& a, const Command& b) { return std::strcmp(a.name, b.name) < 0; });
    return r;
}

namespace {
bool g_stdinClosed = false;

// Fills from the right, so short values keep leading zeros: Hex(0x416, 4) gives "0416".
std::string Hex(unsigned value, int digits) {
    static const char* kDigits = "0123456789ABCDEF";
    std::string out(static_cast<std::size_t>(digits), '0');
    for (int i = digits - 1; i >= 0; --i, value >>= 4) out[static_cast<std::size_t>(i)] = kDigits[value & 15];
    return out;
}

constexpr std::size_t kNamedAtMost = 10;
} // namespace

void GuardStandardStreams() {
    for (int fd = 0; fd <= 2; ++fd) {
        // Going up from 0 matters: open returns the lowest free number, which is then fd itself.
        if (::fcntl(fd, F_GETFD) >= 0 || errno != EBADF) continue;
        if (fd == 0) g_stdinClosed = true;
        // Hold the number, so no file opened later lands on it and passes for the
        // stream. Read-only: writing to a closed output still fails.
        (void)::open("/dev/null", O_RDONLY);
    }
}

// Without this check the /dev/null held on descriptor 0 would read as empty input.
void CheckStandardInput() {
    if (g_stdinClosed) throw UsageError("cannot read standard input: it is closed");
}

std::string Context::ReadBytes(const std::string& file) const {
    const bool stdinput = file.empty() || file == "-";
    if (stdinput) CheckStandardInput();
    std::string data;
    const IoResult r = stdinput ? ReadStream(0, data) : ReadFileBytes(file, data);
    if (!r) throw UsageError("cannot read " + (stdinput ? std::string("standard input") : file) + ": " + r.error);
    return data;
}

std::string Context::ReadText(const std::string& file) const {
    return AsText(ReadBytes(file));
}

std::string Context::AsText(std::string bytes) const {
    return utf8 ? FittingCp1251(bytes) : bytes;
}

std::string FittingCp1251(std::string_view utf8) {
    // Malformed bytes first: they would otherwise be reported as U+FFFD.
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t at = i;
        // A real U+FFFD takes three bytes (EF BF BD), so a step of one byte marks a malformed one;
        // the real character is left to the conversion below.
        if (NextUtf8(utf8, i) == 0xFFFD && i - at == 1)
            throw UsageError("the input is not valid UTF-8 (byte " +
                             Hex(static_cast<unsigned char>(utf8[at]), 2) + ")");
    }
    std::string out;
    out.reserve(utf8.size());
    UnfitChars unfit;
    AppendUtf8ToCp1251(out, utf8, unfit);
    if (unfit.Any()) {
        std::string names;
        for (std::size_t k = 0; k < unfit.distinct.size(); ++k) {
            if (k == kNamedAtMost) {
                names += ", ...";
                break;
            }
            const char32_t cp = unfit.distinct[k];
            names += (k ? ", U+" : "U+") + Hex(static_cast<unsigned>(cp), cp > 0xFFFF ? 5 : 4);
            // The character itself too where it shows (not a control, not a blank).
            if (cp >= 0xA0 && cp != 0x2028 && cp != 0x2029 && !(cp >= 0x2000 && cp <= 0x200F)) {
                std::size_t start = 0;
                // Finds the first occurrence and copies its own UTF-8 bytes, so the code point
                // need not be encoded again.
                while (start < utf8.size()) {
                    std::size_t next = start;
                    if (NextUtf8(utf8, next) == cp) {
                        names += " " + std::string(utf8.substr(start, next - start));
                        break;
                    }
                    start = next;
                }
            }
        }
        throw UsageError("characters not in Windows-1251: " + std::to_string(unfit.count) + " (" + names +
                         "); nothing was converted");
    }
    return out;
}

void Context::WriteText(const std::string& bytes) const {
    const std::string out = utf8 ? Cp1251ToUtf8(bytes) : bytes;
    const bool written = std::fwrite(out.data(), 1, out.size(), stdout) == out.size();
    // Flushing on each call makes a write failure show up here and lets streamed pieces appear at
    // once.
    if (!written || std::fflush(stdout) != 0)
        throw OutputError(std::string("cannot write the output: ") + std::strerror(errno));
}

// The reference points into args, so take options and flags first: erasing them shifts the
// strings.
const std::string& Context::Arg(std::size_t i, const char* what) const {
    if (i >= args.size()) throw UsageError(std::string("missing ") + what);
    return args[i];
}

// Takes the first match with whatever word follows: {"--from", "ALT", "x"} gives "ALT" and leaves
// {"x"}.
bool Context::TakeOption(const std::string& name, std::string& value) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == name) {
            if (i + 1 >= args.size()) throw UsageError(name + " needs a value");
            value = args[i + 1];
            args.erase(args.begin() + i, args.begin() + i + 2);
            return true;
        }
    }
    return false;
}

bool Context::TakeFlag(const std::string& name) {
    auto it = std::find(args.begin(), args.end(), name);
    if (it == args.end()) return false;
    args.erase(it);
    return true;
}

// Position i is the last one allowed: with i = 2, three arguments pass and a fourth throws.
std::string Context::OptionalFile(std::size_t i) const {
    if (args.size() > i + 1) throw UsageError("too many arguments");
    return i < args.size() ? args[i] : std::string();
}

} // namespace bq::cli

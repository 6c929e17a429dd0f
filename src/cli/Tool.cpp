#include "cli/Tool.h"

#include "core/codec/Cp1251.h"
#include "core/formats/FileIO.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

namespace bq::cli {

namespace {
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

const char* CommandHelp(std::string_view command) {
    for (const auto& [name, text] : helps())
        if (command == name) return text;
    return nullptr;
}

const std::vector<Command>& Commands() {
    auto& r = registry();
    std::sort(r.begin(), r.end(), [](const Command& a, const Command& b) { return std::strcmp(a.name, b.name) < 0; });
    return r;
}

std::string Context::ReadBytes(const std::string& file) const {
    const bool stdinput = file.empty() || file == "-";
    std::string data;
    const IoResult r = ReadFileBytes(stdinput ? "/dev/stdin" : file, data);
    if (!r) throw UsageError("cannot read " + (stdinput ? std::string("standard input") : file) + ": " + r.error);
    return data;
}

std::string Context::ReadText(const std::string& file) const {
    return AsText(ReadBytes(file));
}

std::string Context::AsText(std::string bytes) const {
    return utf8 ? Utf8ToCp1251(bytes) : bytes;
}

void Context::WriteText(const std::string& bytes) const {
    const std::string out = utf8 ? Cp1251ToUtf8(bytes) : bytes;
    const bool written = std::fwrite(out.data(), 1, out.size(), stdout) == out.size();
    if (!written || std::fflush(stdout) != 0)
        throw OutputError(std::string("cannot write the output: ") + std::strerror(errno));
}

const std::string& Context::Arg(std::size_t i, const char* what) const {
    if (i >= args.size()) throw UsageError(std::string("missing ") + what);
    return args[i];
}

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

std::string Context::OptionalFile(std::size_t i) const {
    if (args.size() > i + 1) throw UsageError("too many arguments");
    return i < args.size() ? args[i] : std::string();
}

} // namespace bq::cli

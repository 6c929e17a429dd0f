// libFuzzer target for INI files: the input is the file. Reading must agree with
// itself (each name once, every lookup giving what the listings give), writes must
// read back exactly or be refused without a trace, and what UpdateFile writes must
// read back as the same content.
#include "FuzzSupport.h"
#include "core/formats/IniFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>

namespace {

using bq::IniFile;
// folded section name -> folded key name -> value as read
using Content = std::map<std::string, std::map<std::string, std::string>>;

bool IsPlainDecimal(std::string_view v) {
    std::size_t i = !v.empty() && v[0] == '-' ? 1 : 0;
    if (v.size() <= i || v.size() - i > 9) return false;
    for (; i < v.size(); ++i)
        if (v[i] < '0' || v[i] > '9') return false;
    return true;
}

// Everything the file says, checked for agreement between the ways of asking; a
// `listing` only lists it, for files whose lookups were cross-checked already.
Content Read(const IniFile& ini, bool listing = false) {
    Content c;
    for (const std::string& section : ini.ReadSections()) {
        const auto [at, fresh] = c.try_emplace(IniFile::FoldName(section));
        FUZZ_CHECK(fresh); // each section listed once
        const auto values = ini.ReadSectionValues(section);
        FUZZ_CHECK(ini.SectionExists(section) == !values.empty());
        FUZZ_CHECK(ini.ReadSection(section).size() == values.size());
        for (const auto& [key, value] : values) {
            FUZZ_CHECK(at->second.emplace(IniFile::FoldName(key), value).second); // each key once
            if (listing) continue;
            FUZZ_CHECK(ini.ValueExists(section, key));
            FUZZ_CHECK(ini.ReadString(section, key, "\x01missing") == value);
            const int a = ini.ReadInteger(section, key, 7), b = ini.ReadInteger(section, key, -7);
            FUZZ_CHECK(a == b || (a == 7 && b == -7)); // a number, or not one whatever the default
            if (IsPlainDecimal(value)) FUZZ_CHECK(a == std::atoi(value.c_str()));
        }
    }
    return c;
}

// One write: it either reads back exactly (it's recorded in `model`) or is refused with
// a reason; comparing the whole file with `model` afterwards shows that a refused write
// changed nothing and an accepted one changed nothing else.
void Write(IniFile& ini, Content& model, std::string_view section, std::string_view key, std::string_view value) {
    const bool wasModified = ini.Modified();
    if (ini.WriteString(section, key, value)) {
        FUZZ_CHECK(ini.ReadString(section, key, "\x01missing") == value);
        model[IniFile::FoldName(section)][IniFile::FoldName(key)] = std::string(value);
    } else {
        FUZZ_CHECK(!ini.LastError().empty());
        FUZZ_CHECK(ini.Modified() == wasModified);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // The file is read and written in memory: the parser and writer are the ones a file
    // on disk goes through, without the disk.
    using InMemory = IniFile::InMemory;

    Content model;
    std::string written;
    {
        IniFile ini(InMemory{bytes});
        FUZZ_CHECK(ini.LoadError().empty());
        FUZZ_CHECK(!ini.Modified());
        model = Read(ini);
        // The quoting rule only affects writing.
        FUZZ_CHECK(Read(IniFile(InMemory{bytes}, bq::IniQuoting::Verbatim), true) == model);

        // Names and values from the input's own lines: existing keys get new values, and
        // lines become values, key names and section names of their own.
        const auto sections = ini.ReadSections();
        const auto pieces = fuzz::Pieces(bytes, 6);
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            const std::string& piece = pieces[i];
            const std::string section = sections.empty() ? "Fuzz" : sections[i % sections.size()];
            const auto keys = ini.ReadSection(section);
            const std::string key = keys.empty() ? "Key" : keys[i % keys.size()];
            Write(ini, model, section, key, piece);
            Write(ini, model, section, piece, "v");
            Write(ini, model, piece, "Key", "v");
        }
        FUZZ_CHECK(Read(ini) == model);
        if (!sections.empty() && !sections[0].empty()) {
            const int n = static_cast<int>(size * 2654435761u);
            FUZZ_CHECK(ini.WriteInteger(sections[0], "Number", n));
            FUZZ_CHECK(ini.ReadInteger(sections[0], "Number", n + 1) == n);
            model[IniFile::FoldName(sections[0])][IniFile::FoldName("Number")] = std::to_string(n);
        }

        written = ini.Text();
        if (!ini.Modified()) {
            // Nothing changed: saving leaves the file alone, byte for byte.
            const std::string path = fuzz::WriteScratch(bytes);
            IniFile onDisk(path);
            FUZZ_CHECK(Read(onDisk) == model);
            FUZZ_CHECK(static_cast<bool>(onDisk.UpdateFile()));
            FUZZ_CHECK(fuzz::ReadScratch(path) == bytes);
        }
    }

    // What was written reads back as what was in memory.
    IniFile again(InMemory{written});
    FUZZ_CHECK(Read(again) == model);

    // Removing a key or a section takes exactly that away.
    const auto sections = again.ReadSections();
    if (!sections.empty()) {
        const std::string& first = sections.front();
        const auto keys = again.ReadSection(first);
        if (!keys.empty()) {
            again.DeleteKey(first, keys.back());
            FUZZ_CHECK(!again.ValueExists(first, keys.back()));
            model[IniFile::FoldName(first)].erase(IniFile::FoldName(keys.back()));
        }
        // An empty name ("[]") can be read but, like in writes, not used for a change.
        const std::string& last = sections.back();
        again.EraseSection(last);
        if (!last.empty()) {
            model.erase(IniFile::FoldName(last));
            FUZZ_CHECK(!again.SectionExists(last));
        }
        FUZZ_CHECK(Read(again, true) == model);
        FUZZ_CHECK(Read(IniFile(InMemory{again.Text()}), true) == model);
    }
    return 0;
}

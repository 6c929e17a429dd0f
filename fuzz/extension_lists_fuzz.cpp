// libFuzzer target for conf/Plugins.ini and conf/Programs.ini: the input is the file,
// read as both lists. Rows read are written back and read again as the same rows,
// and a second rewrite changes nothing in the file; a stored path resolves against
// the program folder to a full path or stays as it was.
#include "FuzzSupport.h"
#include "core/extensions/ExtensionLists.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

using bq::IniFile;
using bq::IniQuoting;

// The file is read and rewritten in memory, as the path functions do on disk.
std::vector<bq::RegisteredFile> ReadAsFile(std::string_view text, bq::ExtensionList list) {
    return bq::ReadRegisteredFiles(IniFile(IniFile::InMemory{text}, IniQuoting::Preserve), list);
}

// The rows written into the file `text`, which then holds the result; false when refused.
bool WriteIntoFile(std::string& text, bq::ExtensionList list, const std::vector<bq::RegisteredFile>& rows) {
    IniFile ini(IniFile::InMemory{text}, IniQuoting::Preserve);
    if (!bq::WriteRegisteredFiles(ini, list, rows)) {
        FUZZ_CHECK(!ini.Modified() && !ini.LastError().empty());
        return false;
    }
    text = ini.Text();
    return true;
}

void Check(std::string_view bytes, bq::ExtensionList list) {
    const auto rows = ReadAsFile(bytes, list);
    for (const bq::RegisteredFile& r : rows) {
        const std::string full = bq::ResolveRegisteredPath("/opt/brisquill", r.file);
        if (r.file.empty() || r.file.front() == '/') FUZZ_CHECK(full == r.file);
        else FUZZ_CHECK(full.front() == '/' && full.size() > r.file.size());
    }
    std::string file(bytes);
    if (!WriteIntoFile(file, list, rows)) return; // refused: a value could not be kept
    const auto once = ReadAsFile(file, list);
    FUZZ_CHECK(once == rows);
    const std::string written = file;
    FUZZ_CHECK(WriteIntoFile(file, list, once));
    FUZZ_CHECK(file == written);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    Check(bytes, bq::ExtensionList::Plugins);
    Check(bytes, bq::ExtensionList::Programs);
    return 0;
}

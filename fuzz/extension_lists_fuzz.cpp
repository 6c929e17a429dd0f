// libFuzzer target for conf/Plugins.ini and conf/Programs.ini: the input is the file,
// read as both lists. Rows read are written back and read again as the same rows
// (after one round, since reading drops the blanks and quotes around a value), a
// rewrite keeps every row, and a stored path resolves against the program folder
// to a full path or stays as it was.
#include "FuzzSupport.h"
#include "core/extensions/ExtensionLists.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

void Check(const std::string& path, std::string_view bytes, bq::ExtensionList list) {
    fuzz::WriteScratch(bytes, "list.ini");
    const auto rows = bq::ReadRegisteredFiles(path, list);
    for (const bq::RegisteredFile& r : rows) {
        const std::string full = bq::ResolveRegisteredPath("/opt/brisquill", r.file);
        if (r.file.empty() || r.file.front() == '/') FUZZ_CHECK(full == r.file);
        else FUZZ_CHECK(full.front() == '/' && full.size() > r.file.size());
    }
    if (!bq::WriteRegisteredFiles(path, list, rows)) return; // refused: a value could not be kept
    const auto once = bq::ReadRegisteredFiles(path, list);
    FUZZ_CHECK(once.size() == rows.size());
    FUZZ_CHECK(static_cast<bool>(bq::WriteRegisteredFiles(path, list, once)));
    FUZZ_CHECK(bq::ReadRegisteredFiles(path, list) == once);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string path = (fuzz::ScratchDir() / "list.ini").string();
    Check(path, bytes, bq::ExtensionList::Plugins);
    Check(path, bytes, bq::ExtensionList::Programs);
    return 0;
}

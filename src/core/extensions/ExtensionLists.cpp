/*
 * Keeps the registered lists as numbered INI rows. The path overloads open an IniFile and hand it
 * to the IniFile overloads, where LayoutOf picks the key layout and a row is mapped as file first,
 * name second. Writing by path edits the object in memory and then calls UpdateFile.
 */
#include "core/extensions/ExtensionLists.h"

#include "core/formats/IniFile.h"
#include "core/formats/ListFile.h"

#include <filesystem>

namespace bq {

namespace {
ListLayout LayoutOf(ExtensionList list) {
    return list == ExtensionList::Plugins ? lists::Plugins() : lists::Programs();
}
} // namespace

std::vector<RegisteredFile> ReadRegisteredFiles(const std::string& iniPath, ExtensionList list) {
    return ReadRegisteredFiles(IniFile(iniPath, IniQuoting::Preserve), list);
}

std::vector<RegisteredFile> ReadRegisteredFiles(const IniFile& ini, ExtensionList list) {
    std::vector<RegisteredFile> out;
    for (ListRow& row : ReadNumberedRows(ini, LayoutOf(list)))
        out.push_back({std::move(row[0]), std::move(row[1])});
    return out;
}

IoResult WriteRegisteredFiles(const std::string& iniPath, ExtensionList list,
                              const std::vector<RegisteredFile>& rows) {
    const std::filesystem::path folder = std::filesystem::path(iniPath).parent_path();
    std::error_code ec;
    // A bare file name such as "Plugins.ini" has an empty parent path, so there is no folder to
    // create.
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    if (ec) return {false, ec.message()};
    IniFile ini(iniPath, IniQuoting::Preserve);
    // A refusal returns before UpdateFile, so the list is not written out.
    if (!WriteRegisteredFiles(ini, list, rows)) return {false, ini.LastError()};
    return ini.UpdateFile();
}

bool WriteRegisteredFiles(IniFile& ini, ExtensionList list, const std::vector<RegisteredFile>& rows) {
    std::vector<ListRow> values;
    values.reserve(rows.size());
    for (const RegisteredFile& r : rows)
        values.push_back({r.file, r.name});
    return WriteNumberedRows(ini, LayoutOf(list), values);
}

std::string ResolveRegisteredPath(std::string_view programFolder, std::string_view stored) {
    // Only a leading '/' marks a full path; "plugins/a.so" under "/opt/app" gives
    // "/opt/app/plugins/a.so".
    if (stored.empty() || stored.front() == '/' || programFolder.empty()) return std::string(stored);
    std::string out(programFolder);
    if (out.back() != '/') out += '/';
    return out + std::string(stored);
}

} // namespace bq

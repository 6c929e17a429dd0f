/*
 * Splits a file's bytes into lines, drops the blank ones and returns a drawn one in double quotes.
 * The random source is passed in, so the caller decides how the draw is made.
 */
#include "core/insertions/Quotation.h"

#include "core/formats/FileIO.h"
#include "core/formats/TextLines.h"

#include <vector>

namespace bq {

namespace {

bool IsBlank(std::string_view line) {
    return line.find_first_not_of(" \t") == std::string_view::npos;
}

} // namespace

std::optional<std::string> PickQuotation(std::string_view fileBytes, const DrawIndex& draw) {
    std::vector<std::string_view> quotations;
    for (std::string_view line : SplitLines(fileBytes))
        if (!IsBlank(line)) quotations.push_back(line);
    // Has to come before the draw: the source is promised a count above 0, and the modulo would
    // divide by zero.
    if (quotations.empty()) return std::nullopt;
    // The modulo only keeps a faulty source inside the list.
    const std::size_t r = draw(quotations.size()) % quotations.size();
    // The list holds views into the file's bytes, so the chosen line is copied into a string that
    // outlives them.
    return "\"" + std::string(quotations[r]) + "\"";
}

std::optional<std::string> PickQuotationFromFile(const std::string& path, const DrawIndex& draw) {
    std::string bytes;
    if (!ReadFileBytes(path, bytes)) return std::nullopt;
    return PickQuotation(bytes, draw);
}

std::string OriginsMissingMessage(std::string_view path) {
    return "Brisquill can not find origins library \"" + std::string(path) + "\"";
}

} // namespace bq

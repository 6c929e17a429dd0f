#pragma once
// A quotation drawn at random from the quotations file (one a line).
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace bq {

// Returns a number from 0 to count - 1, all equally likely; count is never 0.
using DrawIndex = std::function<std::size_t(std::size_t count)>;

// The text to insert: one of the file's quotations, drawn among the lines the
// file actually has (blank lines are not quotations), in double quotes even
// when the line has quotes of its own. Nothing when there is no quotation.
std::optional<std::string> PickQuotation(std::string_view fileBytes, const DrawIndex& draw);

// The same from a file; nothing also when the file can't be read.
std::optional<std::string> PickQuotationFromFile(const std::string& path, const DrawIndex& draw);

// Brisquill can not find origins library "PATH" (the path as given).
std::string OriginsMissingMessage(std::string_view path);

} // namespace bq

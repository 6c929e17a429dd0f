#pragma once
// The highlighted text as an HTML page in Windows-1251.
#include "core/export/StyledText.h"

#include <string>

namespace bq {

// A complete page declaring charset=windows-1251: the title (ExportTitle of
// doc.title), the font, the page background and one class per look of the text.
// Characters with no Windows-1251 byte are written as &#N; references.
std::string ExportHtml(const StyledText& doc);

} // namespace bq

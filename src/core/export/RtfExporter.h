#pragma once
// The highlighted text as an RTF document in Windows-1251.
#include "core/export/StyledText.h"

#include <string>

namespace bq {

// A complete document (\ansicpg1251, font with \fcharset204): the title in the
// information group (ExportTitle of doc.title), the font and size, the page
// background and the colours and attributes of each run. Letters outside ASCII go
// out as \'xx escapes of their Windows-1251 bytes, characters with none as \uN.
std::string ExportRtf(const StyledText& doc);

} // namespace bq

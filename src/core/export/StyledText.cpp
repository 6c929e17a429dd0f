/*
 * Gives exports a fallback title and style; StyleOf returns a reference into doc, valid only while
 * doc lives unchanged.
 */
#include "core/export/StyledText.h"

namespace bq {

std::string ExportTitle(std::string_view docFileName) {
    return docFileName.empty() ? std::string("Untitled") : std::string(docFileName);
}

const ExportStyle& StyleOf(const StyledText& doc, std::uint8_t number) {
    return number < doc.styleTable.size() ? doc.styleTable[number] : doc.defaultStyle;
}

} // namespace bq

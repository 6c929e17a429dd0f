// The text as the widget stores it, read in place for the recovery copy.
#include "app/EditorWidget.h"

#include <algorithm>

namespace bq {

std::size_t TextEditor::StoredLength() const {
    return static_cast<std::size_t>(Send(Sci::SCI_GETLENGTH)) - soft_.size();
}

std::string_view TextEditor::StoredBytes(std::size_t from, std::size_t n) const {
    const std::size_t length = StoredLength();
    from = std::min(from, length);
    n = std::min(n, length - from);
    if (n == 0) return {};
    // The widget range holding those bytes, piece breaks and all.
    const long start = WidgetPos(static_cast<long>(from));
    const long end = WidgetPos(static_cast<long>(from + n));
    return Range(start, end - start);
}

} // namespace bq

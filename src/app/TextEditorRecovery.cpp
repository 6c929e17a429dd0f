#include "app/TextEditorRecovery.h"

#include "app/TextEditor.h"

#include <algorithm>

namespace bq {

std::size_t PaneByteLength(const TextEditor& pane) {
    return static_cast<std::size_t>(pane.SendScintilla(QsciScintillaBase::SCI_GETLENGTH));
}

std::string_view PaneBytes(const TextEditor& pane, std::size_t from, std::size_t n) {
    const std::size_t length = PaneByteLength(pane);
    from = std::min(from, length);
    n = std::min(n, length - from);
    if (n == 0) return {};
    const char* p = reinterpret_cast<const char*>(pane.SendScintilla(
        QsciScintillaBase::SCI_GETRANGEPOINTER, static_cast<unsigned long>(from), static_cast<long>(n)));
    return {p, n};
}

} // namespace bq

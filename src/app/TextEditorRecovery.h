#pragma once
// What the recovery copy reads from a pane: its bytes (UTF-8, as the widget holds
// them) a range at a time. Kept beside the pane's own files so that it moves with
// them; the pane stays the only door to the widget.
#include <cstddef>
#include <string_view>

namespace bq {

class TextEditor;

// The pane's text length in bytes.
std::size_t PaneByteLength(const TextEditor& pane);
// The bytes [from, from + n) of the pane's text (cut at its end), valid until
// the text changes.
std::string_view PaneBytes(const TextEditor& pane, std::size_t from, std::size_t n);

} // namespace bq

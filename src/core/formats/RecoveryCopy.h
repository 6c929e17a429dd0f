#pragma once
// What the recovery copy's files hold and how they read back. The copy keeps the
// text as UTF-8 with a byte-order mark, whatever the document's encoding, so that
// no character is lost; a copy from before copies were UTF-8 has no mark and is
// Windows-1251. The document's own encoding is kept by name in a file beside it.
#include "core/codec/TextEncoding.h"
#include "core/formats/DocumentText.h"

#include <string_view>

namespace bq {

// The copy's bytes as the editor's text. Any bytes give a text: a marked copy that
// is not valid UTF-8 (damaged) is read as Windows-1251 rather than refused.
EditorText RecoveryCopyText(std::string_view bytes);
// The encoding named by the file beside the copy; Windows-1251 for any other name.
TextEncoding RecoveryCopyEncoding(std::string_view name);

} // namespace bq

/*
 * Turns a recovery copy's bytes back into editor text, and the name of the document's encoding
 * back into its value.
 */
#include "core/formats/RecoveryCopy.h"

#include "core/formats/EncodedDocument.h"

namespace bq {

EditorText RecoveryCopyText(std::string_view bytes) {
    const TextEncoding copy =
        EncodingOfMark(bytes) == TextEncoding::Utf8Bom ? TextEncoding::Utf8Bom : TextEncoding::Cp1251;
    // A marked copy that cannot be read as UTF-8 falls through to the call without an encoding.
    if (std::optional<EditorText> text = DocumentToEditor(bytes, copy)) return std::move(*text);
    return DocumentToEditor(bytes);
}

TextEncoding RecoveryCopyEncoding(std::string_view name) {
    for (TextEncoding e : {TextEncoding::Utf8, TextEncoding::Utf8Bom, TextEncoding::Utf16LeBom,
                           TextEncoding::Utf16BeBom})
        if (EncodingName(e) == name) return e;
    return TextEncoding::Cp1251;
}

} // namespace bq

// The editor operations around the document's encoding: the file bytes in any
// encoding, and the characters that Windows-1251 has no byte for.
#include "app/EditorWidget.h"

#include "app/UnfitText.h"
#include "core/codec/Cp1251.h"
#include "core/formats/EncodedDocument.h"
#include "core/formats/TextLines.h"

#include <vector>

namespace bq {

std::string TextEditor::DocumentBytes(TextEncoding e, UnfitChars& unfit) const {
    return EditorToDocument(Contents(), lineBreak_, noLines_, e, unfit);
}

UnfitChars TextEditor::UnfitCharacters() const { return FindUnfit(Contents()); }

void TextEditor::RequireFits() const {
    const UnfitChars unfit = UnfitCharacters();
    if (unfit.Any()) throw UnfitTextError(unfit);
}

void TextEditor::ReplaceUnfitCharacters() {
    const EditBracket edit(this);
    const std::string_view text = Contents();
    // Byte ranges first: the text moves under the pointer once editing starts.
    std::vector<std::pair<long, long>> ranges;
    for (std::size_t i = 0; i < text.size();) {
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            ++i;
            continue;
        }
        const std::size_t start = i;
        if (UnicodeToCp1251(NextUtf8(text, i)) < 0)
            ranges.emplace_back(WidgetPos(static_cast<long>(start)), WidgetPos(static_cast<long>(i)));
    }
    if (ranges.empty()) return;
    BeginUndoGroup();
    // From the end, so the earlier ranges stay where they were found.
    for (auto r = ranges.rbegin(); r != ranges.rend(); ++r) {
        Send(Sci::SCI_SETTARGETRANGE, r->first, r->second);
        SendScintilla(Sci::SCI_REPLACETARGET, 1UL, "?");
    }
    EndUndoGroup();
    SetModified(true);
}

} // namespace bq

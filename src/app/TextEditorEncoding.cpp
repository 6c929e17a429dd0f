// The editor operations around the document's encoding: the file bytes in any
// encoding, and the characters that Windows-1251 has no byte for.
#include "app/TextEditor.h"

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
        if (UnicodeToCp1251(NextUtf8(text, i)) < 0) ranges.emplace_back(static_cast<long>(start), static_cast<long>(i));
    }
    if (ranges.empty()) return;
    beginUndoAction();
    // From the end, so the earlier ranges stay where they were found.
    for (auto r = ranges.rbegin(); r != ranges.rend(); ++r) {
        Send(SCI_SETTARGETRANGE, r->first, r->second);
        SendScintilla(SCI_REPLACETARGET, 1UL, "?");
    }
    endUndoAction();
    SetModified(true);
}

void TextEditor::TakeTextFrom(const TextEditor& other) {
    EditorText t;
    t.noLines = other.NoLines();
    t.style = lineBreak_;
    const std::string_view text = other.Contents();
    if (other.DocumentLineBreak() == lineBreak_) {
        t.utf8.assign(text);
    } else {
        const std::string_view brk = LineBreakChars(lineBreak_);
        for (std::size_t i = 0;;) {
            const std::size_t j = FindLineEnd(text, i);
            t.utf8.append(text.substr(i, j - i));
            if (j == text.size()) break;
            t.utf8 += brk;
            i = SkipLineBreak(text, j);
        }
    }
    LoadDocument(t);
}

std::string TextEditor::SearchLine(int i) const {
    if (i < 0 || i >= LineCount()) return {};
    const std::string_view text = Contents();
    const auto start = static_cast<std::size_t>(LineStart(i)), end = static_cast<std::size_t>(LineEndPos(i));
    if (end <= start) return {};
    return Utf8ToCp1251(text.substr(start, end - start), '\0');
}

} // namespace bq

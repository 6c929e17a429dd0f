// The editor operations of searching and replacing: the text as the search sees
// it, the selection as character offsets, and one edit as one undo step.
#include "app/TextEditor.h"

#include "core/codec/Cp1251.h"

namespace bq {

long TextEditor::PositionOfChar(std::size_t offset) const {
    if (offset == 0) return 0;
    const long pos = Send(SCI_POSITIONRELATIVE, 0, static_cast<long>(offset));
    // The widget answers 0 for an offset past the end.
    return pos == 0 ? length() : pos;
}

std::string TextEditor::SearchText() const {
    if (noLines_) return {};
    const char* p = reinterpret_cast<const char*>(SendScintilla(SCI_GETCHARACTERPOINTER));
    return Utf8ToCp1251(std::string_view(p, static_cast<std::size_t>(length())));
}

void TextEditor::SelectionOffsets(std::size_t& anchor, std::size_t& caret) const {
    anchor = static_cast<std::size_t>(Send(SCI_COUNTCHARACTERS, 0, Send(SCI_GETANCHOR)));
    caret = static_cast<std::size_t>(Send(SCI_COUNTCHARACTERS, 0, Send(SCI_GETCURRENTPOS)));
}

void TextEditor::SetSelectionOffsets(std::size_t anchor, std::size_t caret) {
    Send(SCI_SETSEL, PositionOfChar(anchor), PositionOfChar(caret));
    emit StatusChanged();
}

bool TextEditor::ReplaceRange(std::size_t from, std::size_t to, const std::string& bytes) {
    const long start = PositionOfChar(from), end = PositionOfChar(to);
    if (end < start) return false;
    const std::string_view old(
        reinterpret_cast<const char*>(SendScintilla(SCI_GETRANGEPOINTER, static_cast<unsigned long>(start),
                                                    end - start)),
        static_cast<std::size_t>(end - start));
    for (std::size_t i = 0; i < old.size();)
        if (UnicodeToCp1251(NextUtf8(old, i)) < 0) return false;
    const std::string utf8 = Cp1251ToUtf8(bytes);
    beginUndoAction();
    Send(SCI_SETTARGETRANGE, start, end);
    SendScintilla(SCI_REPLACETARGET, static_cast<unsigned long>(utf8.size()), utf8.c_str());
    endUndoAction();
    if (!utf8.empty()) noLines_ = false;
    SetModified(true);
    return true;
}

} // namespace bq

// The editor operations of searching and replacing: the text as the search sees
// it, the selection as character offsets, and one edit as one undo step.
#include "app/EditorWidget.h"

#include "core/codec/Cp1251.h"

namespace bq {

namespace {

bool StartsCharacter(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
}

// The characters of the UTF-8 text before byte `pos`.
std::size_t CharsBefore(const char* text, long pos) {
    std::size_t n = 0;
    for (long i = 0; i < pos; ++i)
        n += StartsCharacter(text[i]);
    return n;
}

} // namespace

// The widget's own character counting walks the text far more slowly; on a long
// document a replace all would spend most of its time there.
long TextEditor::AdvanceChars(long pos, std::size_t chars) const {
    if (HasPieces()) return AdvanceReal(pos, Send(Sci::SCI_GETLENGTH), chars);
    const char* text = reinterpret_cast<const char*>(SendScintilla(Sci::SCI_GETCHARACTERPOINTER));
    const long len = Send(Sci::SCI_GETLENGTH);
    std::size_t passed = 0;
    for (long i = pos; i < len; ++i) {
        if (!StartsCharacter(text[i])) continue;
        if (passed == chars) return i;
        ++passed;
    }
    return len;
}

std::string TextEditor::SearchText() const {
    if (noLines_) return {};
    return Utf8ToCp1251(Contents(), '\0');
}

void TextEditor::SelectionOffsets(std::size_t& anchor, std::size_t& caret) const {
    const char* text = reinterpret_cast<const char*>(SendScintilla(Sci::SCI_GETCHARACTERPOINTER));
    const long a = Send(Sci::SCI_GETANCHOR), c = Send(Sci::SCI_GETCURRENTPOS);
    anchor = CharsBefore(text, a) - static_cast<std::size_t>(SoftBefore(a));
    caret = CharsBefore(text, c) - static_cast<std::size_t>(SoftBefore(c));
}

void TextEditor::SetSelectionOffsets(std::size_t anchor, std::size_t caret) {
    Send(Sci::SCI_SETSEL, AdvanceChars(0, anchor), AdvanceChars(0, caret));
    emit StatusChanged();
}

bool TextEditor::ReplaceRange(std::size_t from, std::size_t to, const std::string& bytes) {
    const EditBracket edit(this);
    if (to < from) return false;
    const long start = AdvanceChars(0, from);
    const long end = AdvanceChars(start, to - from);
    const std::string_view old = Range(start, end - start);
    for (std::size_t i = 0; i < old.size();)
        if (UnicodeToCp1251(NextUtf8(old, i)) < 0) return false;
    const std::string utf8 = Cp1251ToUtf8(bytes);
    const long linesBefore = Send(Sci::SCI_GETLINECOUNT);
    // The widget's change notices would copy both texts into Qt strings: on a long
    // document that costs more than the edit. It is announced once, afterwards.
    // Only the notices before a change come, for the pieces of long lines.
    const long mask = Send(Sci::SCI_GETMODEVENTMASK);
    Send(Sci::SCI_SETMODEVENTMASK, Sci::SC_MOD_BEFOREINSERT | Sci::SC_MOD_BEFOREDELETE);
    const bool wasSilent = silent_;
    silent_ = true;
    BeginUndoGroup();
    Send(Sci::SCI_SETTARGETRANGE, start, end);
    SendScintilla(Sci::SCI_REPLACETARGET, static_cast<unsigned long>(utf8.size()), utf8.c_str());
    RecutPieces();
    EndUndoGroup();
    silent_ = wasSilent;
    Send(Sci::SCI_SETMODEVENTMASK, mask);
    if (!utf8.empty()) noLines_ = false;
    // Not told to a second view edit by edit: it takes the whole text at the next edit.
    ++changeCount_;
    emit TextChanged();
    if (Send(Sci::SCI_GETLINECOUNT) != linesBefore) emit LinesChanged();
    SetModified(true);
    return true;
}

std::string TextEditor::SearchLine(int i) const {
    if (i < 0 || i >= LineCount()) return {};
    const long start = LineStart(i), end = LineEndPos(i);
    if (end <= start) return {};
    return Utf8ToCp1251(Range(start, end - start), '\0');
}

} // namespace bq

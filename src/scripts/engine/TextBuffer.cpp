/*
 * Holds a document as a list of lines without their breaks, while positions are offsets into the
 * flat text, where each break counts as one character. Edits by offset go through Replace, which
 * flattens the lines, changes the string, splits it again and leaves the caret after the inserted
 * text. Line and column are worked out from the caret's offset on demand. CR LF appears only in
 * text handed out.
 */
#include "scripts/engine/TextBuffer.h"

#include <algorithm>

namespace bq {

std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t end = text.find_first_of("\r\n", i);
        if (end == std::string_view::npos) {
            lines.emplace_back(text.substr(i));
            break;
        }
        lines.emplace_back(text.substr(i, end - i));
        // CR LF is stepped over as one break, so "a\r\n\r\nb" gives "a", "" and "b" rather than
        // extra empty lines.
        i = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
    }
    return lines;
}

TextBuffer::TextBuffer(std::string_view text) : lines_(SplitLines(text)) {}

std::string TextBuffer::Joined(std::string_view lineBreak, bool finalBreak) const {
    std::size_t size = 0;
    for (const std::string& l : lines_)
        size += l.size() + lineBreak.size();
    std::string r;
    r.reserve(size);
    for (std::size_t k = 0; k < lines_.size(); ++k) {
        if (k) r += lineBreak;
        r += lines_[k];
    }
    if (finalBreak && !lines_.empty()) r += lineBreak;
    return r;
}

std::string TextBuffer::Flat() const { return Joined("\n", false); }

std::size_t TextBuffer::Length() const {
    // Equals Flat().size() without building the string: lines "ab" and "c" give 1 + 3 = 4, the
    // length of "ab\nc".
    std::size_t n = lines_.empty() ? 0 : lines_.size() - 1;
    for (const std::string& l : lines_)
        n += l.size();
    return n;
}

std::string TextBuffer::Text() const { return Joined("\r\n", true); }

void TextBuffer::SetText(const std::string& text) {
    lines_ = SplitLines(text);
    anchor_ = caret_ = 0;
}

int TextBuffer::LineCount() const { return static_cast<int>(lines_.size()); }

std::string TextBuffer::Line(int i) const {
    if (i < 0 || i >= LineCount()) throw ScriptRangeError("строки " + std::to_string(i) + " в тексте нет");
    return lines_[static_cast<std::size_t>(i)];
}

void TextBuffer::SetLine(int i, const std::string& text) {
    if (i < 0 || i >= LineCount()) throw ScriptRangeError("строки " + std::to_string(i) + " в тексте нет");
    std::vector<std::string> parts = SplitLines(text);
    // Empty text splits into no lines, but the line being set must remain, so it becomes one empty
    // line.
    if (parts.empty()) parts.emplace_back();
    // A text ending in a break keeps the empty line after it.
    if (!text.empty() && (text.back() == '\n' || text.back() == '\r')) parts.emplace_back();
    const auto at = lines_.begin() + i;
    *at = std::move(parts[0]);
    lines_.insert(at + 1, std::make_move_iterator(parts.begin() + 1), std::make_move_iterator(parts.end()));
}

std::string TextBuffer::Selection() const {
    // The selection may have been made backwards, with the anchor after the caret, so the ends are
    // ordered before subtracting.
    const std::size_t from = std::min(anchor_, caret_), to = std::max(anchor_, caret_);
    std::string flat = Flat().substr(from, to - from);
    std::string r;
    r.reserve(flat.size());
    for (char c : flat) {
        if (c == '\n') r += '\r';
        r += c;
    }
    return r;
}

void TextBuffer::Replace(std::size_t from, std::size_t to, std::string_view text) {
    std::string flat = Flat();
    // The new text's breaks are brought to "\n" so its size is in the same units as the offsets.
    // Splitting drops a final break, so it is put back: "a\r\n" becomes "a\n", two characters.
    const std::string inserted = TextBuffer(text).Joined("\n", false) +
                                 (!text.empty() && (text.back() == '\n' || text.back() == '\r') ? "\n" : "");
    const bool wasEmpty = lines_.empty();
    flat.replace(from, to - from, inserted);
    lines_ = SplitLines(flat);
    // Text ending in a break leaves an empty last line, which the split drops.
    if (!flat.empty() && flat.back() == '\n') lines_.emplace_back();
    if (wasEmpty && flat.empty()) lines_.clear();
    // Uses the converted length, not text.size(), which would count CR LF twice. The selection
    // collapses here.
    anchor_ = caret_ = from + inserted.size();
}

void TextBuffer::ReplaceSelection(const std::string& text) {
    Replace(std::min(anchor_, caret_), std::max(anchor_, caret_), text);
}

void TextBuffer::Caret(int& line, int& column) const {
    std::size_t left = caret_;
    line = 0;
    for (const std::string& l : lines_) {
        if (left <= l.size()) break;
        left -= l.size() + 1;
        ++line;
    }
    column = static_cast<int>(left);
}

std::size_t TextBuffer::OffsetOf(int line, int column) const {
    // Must come before the clamp, whose upper bound would be -1 with no lines.
    if (lines_.empty()) return 0;
    line = std::clamp(line, 0, LineCount() - 1);
    std::size_t offset = 0;
    for (int k = 0; k < line; ++k)
        offset += lines_[static_cast<std::size_t>(k)].size() + 1;
    const std::size_t width = lines_[static_cast<std::size_t>(line)].size();
    // A negative column becomes 0 and one past the end becomes the line's end, so the offset never
    // spills into the next line.
    return offset + std::min(static_cast<std::size_t>(std::max(column, 0)), width);
}

void TextBuffer::SetCaret(int line, int column) { anchor_ = caret_ = OffsetOf(line, column); }

void TextBuffer::InsertAtCaret(const std::string& text) { ReplaceSelection(text); }

bool TextBuffer::ReplaceRange(std::size_t from, std::size_t to, const std::string& text) {
    // Replace subtracts unsigned offsets and does no checking of its own, so a reversed or
    // overlong range is refused here with the text unchanged.
    if (to < from || to > Length()) return false;
    Replace(from, to, text);
    return true;
}

void TextBuffer::Select(std::size_t from, std::size_t to) {
    const std::size_t n = Length();
    // Both ends are limited to the text but not swapped, so a backward selection keeps its caret
    // at the front.
    anchor_ = std::min(from, n);
    caret_ = std::min(to, n);
}

std::size_t TextBuffer::Find(const std::string& sought, std::size_t from) const {
    // The offset returned fits Select and ReplaceRange directly; it is npos when nothing is found
    // or `from` lies past the end.
    std::string flat = Flat();
    // The sought text's breaks count one character each, as the text's do.
    return flat.find(TextBuffer(sought).Joined("\n", false) +
                         (!sought.empty() && (sought.back() == '\n' || sought.back() == '\r') ? "\n" : ""),
                     from);
}

} // namespace bq

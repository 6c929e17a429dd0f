#pragma once
// A document held as plain lines, for scripts run outside the editor
// (brisquill-tool script): the editor's operations over a list of lines, with a
// caret and a selection that start at the beginning of the text.
#include "scripts/engine/ScriptDocument.h"

#include <string_view>
#include <vector>

namespace bq {

class TextBuffer final : public ScriptDocument {
public:
    // The text split at CR LF, CR and LF; a final break adds no empty line.
    explicit TextBuffer(std::string_view text);

    // The lines joined by `lineBreak`, with one after the last line when
    // `finalBreak` is set; empty when there are no lines.
    std::string Joined(std::string_view lineBreak, bool finalBreak) const;

    std::string Text() const override;
    void SetText(const std::string& text) override;
    int LineCount() const override;
    std::string Line(int i) const override;
    void SetLine(int i, const std::string& text) override;
    std::string Selection() const override;
    void ReplaceSelection(const std::string& text) override;
    void Caret(int& line, int& column) const override;
    void SetCaret(int line, int column) override;
    void InsertAtCaret(const std::string& text) override;
    bool ReplaceRange(std::size_t from, std::size_t to, const std::string& text) override;
    void Select(std::size_t from, std::size_t to) override;
    std::size_t Find(const std::string& sought, std::size_t from) const override;

private:
    // The text with "\n" between lines and none after the last.
    std::string Flat() const;
    std::size_t Length() const;
    std::size_t OffsetOf(int line, int column) const;
    void Replace(std::size_t from, std::size_t to, std::string_view text);

    std::vector<std::string> lines_;
    std::size_t anchor_ = 0, caret_ = 0;
};

// Lines of a text split at CR LF, CR and LF; a final break adds no empty line.
std::vector<std::string> SplitLines(std::string_view text);

} // namespace bq

#pragma once
// The document as a plugin run sees it: the editor operations a plugin's result is
// read from and written through. The editor adapts itself to this; tests use a plain
// list of lines. Texts are Windows-1251 bytes, lines without their breaks.
#include <string>
#include <vector>

namespace bq {

class PluginText {
public:
    virtual ~PluginText() = default;

    // The selected characters, lines joined by CR LF; empty when nothing is selected.
    virtual std::string SelectedText() const = 0;
    // Replaces the selection as one undoable step (marks the document modified).
    virtual void ReplaceSelection(const std::string& text) = 0;
    // Every line followed by CR LF, the last one too; empty when there are no lines.
    virtual std::string WholeText() const = 0;
    // Replaces all lines by the text split at CR LF, CR or LF (a final break adds no
    // empty line; the empty text leaves no lines).
    virtual void SetWholeText(const std::string& text) = 0;

    virtual int LineCount() const = 0;
    virtual std::string GetLine(int index) const = 0;
    // Replaces line `index` by `lines` (one or more, none holding a break), so the
    // lines after it move down by lines.size() - 1.
    virtual void ReplaceLine(int index, const std::vector<std::string>& lines) = 0;
    // Appends a line at the end of the document.
    virtual void AddLine(const std::string& text) = 0;

    // Repainting suspended between the two; always balanced by the host.
    virtual void BeginUpdate() = 0;
    virtual void EndUpdate() = 0;
    virtual void SetModified(bool modified) = 0;
};

} // namespace bq

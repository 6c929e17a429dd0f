// A column (rectangular) selection: one piece on each line. Commands see the
// pieces as lines and give back as many; each piece is replaced where it stands,
// so a command never reshapes the lines around a column or adds breaks.
#include "app/EditorWidget.h"

#include "core/formats/TextLines.h"

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

namespace bq {

namespace {

// The selection's pieces, top to bottom, as byte ranges of the widget.
template <class Send> std::vector<std::pair<long, long>> Pieces(Send send) {
    std::vector<std::pair<long, long>> out;
    const long n = send(Sci::SCI_GETSELECTIONS, 0);
    for (long i = 0; i < n; ++i)
        out.emplace_back(send(Sci::SCI_GETSELECTIONNSTART, i), send(Sci::SCI_GETSELECTIONNEND, i));
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace

bool TextEditor::ColumnSelection() const {
    return SendScintilla(Sci::SCI_SELECTIONISRECTANGLE) != 0;
}

std::string TextEditor::ColumnSelectedUtf8() const {
    std::string out;
    bool first = true;
    for (const auto& [from, to] : Pieces([this](unsigned int msg, long w) { return Send(msg, w); })) {
        if (!first) out += '\n';
        first = false;
        if (to > from) out.append(Range(from, to - from));
    }
    return out;
}

void TextEditor::ReplaceColumnSelection(const std::string& text) {
    const auto pieces = Pieces([this](unsigned int msg, long w) { return Send(msg, w); });
    // Every break separates two pieces, an empty last one included.
    std::vector<std::string_view> lines;
    const std::string_view all(text);
    for (std::size_t i = 0;;) {
        const std::size_t j = FindLineEnd(all, i);
        lines.push_back(all.substr(i, j - i));
        if (j == all.size()) break;
        i = SkipLineBreak(all, j);
    }
    // A command that ends its text with a break adds no piece.
    if (lines.size() == pieces.size() + 1 && lines.back().empty()) lines.pop_back();
    if (lines.size() != pieces.size())
        throw std::runtime_error("Команда изменила число строк выделенного столбца, текст не изменён");
    std::vector<std::string> utf8;
    for (std::string_view line : lines)
        utf8.push_back(ToEditor(std::string(line)));
    const long caret = SendScintilla(Sci::SCI_GETCURRENTPOS);
    BeginUndoGroup();
    for (std::size_t i = pieces.size(); i-- > 0;) {
        SendScintilla(Sci::SCI_SETTARGETRANGE, pieces[i].first, pieces[i].second);
        SendScintilla(Sci::SCI_REPLACETARGET, static_cast<unsigned long>(utf8[i].size()), utf8[i].c_str());
    }
    EndUndoGroup();
    // The caret ends after the piece it stood at, as after any replaced selection.
    long shift = 0, after = caret;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (caret >= pieces[i].first && caret <= pieces[i].second) {
            after = pieces[i].first + shift + static_cast<long>(utf8[i].size());
            break;
        }
        shift += static_cast<long>(utf8[i].size()) - (pieces[i].second - pieces[i].first);
    }
    SendScintilla(Sci::SCI_SETEMPTYSELECTION, after);
    SetModified(true);
}

} // namespace bq

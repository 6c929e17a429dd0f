#pragma once
// The editor's search-and-replace operation over a Windows-1251 text.
//
// Positions are byte offsets into the text; the caller maps them to editor positions.
// Where the search runs:
// - with kSearchSelectedOnly and a non-empty selection: inside the selection, from its
//   start (backwards: from its end);
// - with kSearchReplaceAll: from the selection's start to the end of the text
//   (backwards: from the selection's end to the start), so a selected match is
//   replaced too;
// - otherwise from the caret to the end (backwards: to the start).
// There is no wrap-around, and an empty search text finds nothing. Without
// kSearchMatchCase letters are compared after case folding (Latin and Cyrillic, Ё/ё
// included). With kSearchWholeWord a match counts only when the bytes just before and
// after it in the text are not word characters (IsWordChar1251).
//
// A found match becomes the selection with the caret after it (backwards: before it),
// so a repeated search finds the next one. kSearchReplace replaces the first match
// found; kSearchReplaceAll replaces every match in the range, going on after each
// replacement (a replacement is never searched again, so "a" -> "aa" ends), with the
// word boundaries of the original text. Either leaves the caret after the last
// replacement (backwards: before it), nothing selected.
#include "core/find/SearchOptions.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace bq {

struct EditorSelection {
    size_t anchor = 0; // the fixed end
    size_t caret = 0;  // the end that moves; equal to anchor when nothing is selected
};

struct SearchRequest {
    std::string_view find;
    std::string_view replacement;
    SearchOptions options = 0;
    EditorSelection selection;
};

struct SearchResult {
    size_t count = 0; // matches found and acted on; 0 leaves text and selection alone
    // When something was replaced: bytes [editFrom, editTo) of the text become
    // `inserted` (for replace all, one edit from the first match to the last).
    bool edited = false;
    size_t editFrom = 0;
    size_t editTo = 0;
    std::string inserted;
    EditorSelection selection; // afterwards, in the edited text
};

SearchResult SearchReplace(std::string_view text, const SearchRequest& request);

// The text with the result's edit made.
std::string ApplySearchEdit(std::string_view text, const SearchResult& result);

} // namespace bq

#pragma once
// The options of a search, as bits of one byte, and what the program remembers of
// the last search.
#include <string>

namespace bq {

using SearchOptions = unsigned;

inline constexpr SearchOptions kSearchMatchCase = 1;   // letter case must match
inline constexpr SearchOptions kSearchWholeWord = 2;   // no word character just before or after
inline constexpr SearchOptions kSearchBackwards = 4;   // from the caret towards the start
inline constexpr SearchOptions kSearchEntireScope = 8; // never set, and ignored: searches start at the caret
inline constexpr SearchOptions kSearchSelectedOnly = 16; // only inside a (non-empty) selection
inline constexpr SearchOptions kSearchReplace = 32;      // replace the first match
inline constexpr SearchOptions kSearchReplaceAll = 64;   // replace every match

// The last search: what "Найти далее" repeats. Empty text means no search yet.
struct SearchState {
    std::string text;
    std::string replacement;
    SearchOptions options = 0;
};

// The options of the find window's search.
SearchOptions FindWindowOptions(bool matchCase, bool wholeWord, bool upwards);
// The options of the replace window's buttons: "Поиск" (neither), "Замена" (replace:
// the selection only, always forwards) and "Заменить все" (all).
SearchOptions ReplaceWindowOptions(bool replace, bool all, bool matchCase, bool wholeWord, bool upwards);

} // namespace bq

/*
 * Packs separate flags into the option bits of a search; the replace window's set builds on the
 * find window's.
 */
#include "core/find/SearchOptions.h"

namespace bq {

SearchOptions FindWindowOptions(bool matchCase, bool wholeWord, bool upwards) {
    return (matchCase ? kSearchMatchCase : 0) | (wholeWord ? kSearchWholeWord : 0) |
           (upwards ? kSearchBackwards : 0);
}

SearchOptions ReplaceWindowOptions(bool replace, bool all, bool matchCase, bool wholeWord, bool upwards) {
    SearchOptions o = FindWindowOptions(matchCase, wholeWord, upwards && !replace);
    if (replace) o |= kSearchReplace | kSearchSelectedOnly;
    // With replace also true, SearchReplace tests this bit first and replaces every match inside a
    // non-empty selection.
    if (all) o |= kSearchReplaceAll;
    return o;
}

} // namespace bq

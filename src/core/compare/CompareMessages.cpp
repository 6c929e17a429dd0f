/*
 * Holds the window-independent logic of the split view: mode switching, pane height and the two
 * compare commands. Each command first checks the mode, then hands both texts to its similarity
 * measure and turns the percentage into a message. An empty optional means there is nothing to
 * show, which differs from the message about the wrong mode.
 */
#include "core/compare/CompareMessages.h"

#include "core/codec/Cp1251.h"
#include "core/compare/PhraseSimilarity.h"
#include "core/compare/RunSimilarity.h"

#include <algorithm>

namespace bq {

namespace {
// Only the Cyrillic literal needs converting; digits and "%" are ASCII, the same bytes in
// Windows-1251.
std::string EquivalenceMessage(int percent) {
    return Utf8ToCp1251("Эквивалентность текста: ") + std::to_string(percent) + "%";
}
} // namespace

SplitMode ClickSplitItem(SplitMode current, SplitMode clicked) {
    return current == clicked ? SplitMode::Off : clicked;
}

int SecondPaneHeight(int clientHeight) {
    // A height of 200 gives 100 - 40 = 60; at 83 or less the result is 1.
    return std::max(1, clientHeight / 2 - 40);
}

std::string SplitModeRequiredMessage() {
    return Utf8ToCp1251("Для сравнения текста редактор должен быть в режиме \"Split для сравнения текста\"!");
}

std::string CompareCommand1(SplitMode mode, std::string_view second, std::string_view main, int relevLen,
                            int relevCompare) {
    // The sixth argument selects the overload with progress, and a missing result becomes an empty
    // string.
    return CompareCommand1(mode, second, main, relevLen, relevCompare, {}).value_or(std::string());
}

std::optional<std::string> CompareCommand1(SplitMode mode, std::string_view second, std::string_view main,
                                           int relevLen, int relevCompare, const RunMatchProgress& progress) {
    if (!ComparesPanes(mode)) return SplitModeRequiredMessage();
    const std::optional<int> s = PhraseSimilarity(relevLen, second, main, progress);
    if (!s) return std::nullopt;
    // With relevCompare 70, a result of 70 gets the plain message and 71 the "found" one.
    if (*s > relevCompare) return Utf8ToCp1251("Найдено. ") + EquivalenceMessage(*s);
    return EquivalenceMessage(*s);
}

std::optional<std::string> CompareCommand2(SplitMode mode, std::string_view second, std::string_view main,
                                           const RunMatchProgress& progress) {
    if (!ComparesPanes(mode)) return SplitModeRequiredMessage();
    // Checked after the mode, so empty panes outside the compare mode still give the split-mode
    // message.
    if (second.empty() || main.empty()) return std::nullopt;
    const std::optional<int> percent = RunSimilarityPercent(second, main, progress);
    if (!percent) return std::nullopt;
    return EquivalenceMessage(*percent);
}

} // namespace bq

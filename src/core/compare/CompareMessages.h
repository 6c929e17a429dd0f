#pragma once
// The split view's modes and the two compare commands of the Service menu:
// the window reads its two panes, calls these and shows the message.
// Texts and messages are Windows-1251 bytes.
#include "core/compare/RunSimilarity.h"

#include <optional>
#include <string>
#include <string_view>

namespace bq {

// "С&плит": off, "Обычный" (the second pane mirrors the document) or
// "Для сравнения текста" (the second pane holds a text of its own).
enum class SplitMode { Off, Normal, Compare };

// The two items are radio items of one group: clicking an unchecked one turns
// its mode on, clicking the checked one turns the split off.
SplitMode ClickSplitItem(SplitMode current, SplitMode clicked);

// In the normal mode an edit in either pane is copied to the other.
inline bool MirrorsEdits(SplitMode mode) {
    return mode == SplitMode::Normal;
}
// Only the compare mode compares.
inline bool ComparesPanes(SplitMode mode) {
    return mode == SplitMode::Compare;
}

// Height of the second pane when shown: half the client height minus 40
// pixels, never less than one pixel.
int SecondPaneHeight(int clientHeight);

// "Для сравнения текста редактор должен быть в режиме "Split для сравнения текста"!"
std::string SplitModeRequiredMessage();

// "Сравнить текст (способ №1)": the phrase measure with phrase length relevLen
// over the second pane's whole text (A) and the main text (B). Above
// relevCompare (strictly) the message is "Найдено. Эквивалентность текста: S%",
// otherwise "Эквивалентность текста: S%"; outside the compare mode the
// split-mode message.
std::string CompareCommand1(SplitMode mode, std::string_view second, std::string_view main, int relevLen,
                            int relevCompare);
// With progress: nothing when it asks to stop.
std::optional<std::string> CompareCommand1(SplitMode mode, std::string_view second, std::string_view main,
                                           int relevLen, int relevCompare, const RunMatchProgress& progress);
// The phrase measure runs in time linear in the texts; beyond this many
// characters in the two together it shows progress and can be stopped.
inline constexpr std::uint64_t kPhraseQuietChars = std::uint64_t(1) << 20;

// "Сравнить текст (способ №2)": the run measure, "Эквивалентность текста: X%".
// Nothing to show when either text is empty; outside the compare mode the
// split-mode message.
// With `progress` the count reports as it goes and nothing is shown when it
// asks to stop.
std::optional<std::string> CompareCommand2(SplitMode mode, std::string_view second, std::string_view main,
                                           const RunMatchProgress& progress = {});

} // namespace bq

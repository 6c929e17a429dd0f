#pragma once
// What the number commands of the Text menu do with the selected text: the
// window only reads the selection, calls one of these and carries out the result.
// All texts are Windows-1251 bytes.
#include "core/numwords/AmountWords.h"

#include <string>
#include <string_view>

namespace bq {

struct NumberCommandResult {
    enum class Action {
        Replace,   // replace the selection with `text` (one undoable step)
        ShowError, // show `text` in an error box; the editor is not changed
        Nothing,   // leave everything as it is
    };
    Action action = Action::Nothing;
    std::string text;
};

// "Число в слово": the selection (empty when nothing is selected, which gives
// "ноль") as words, "Value is too large" past 21 characters, or the
// invalid-integer message when a character is not a digit.
NumberCommandResult IntWordCommand(std::string_view selection);

// "Рубли", "Доллары", "Евро": the selected amount, read with the regional
// decimal separator, in words. Nothing when the selection is empty; the
// invalid-floating message for a text that is not such a number, a negative
// amount, or one of 10^12 or more.
NumberCommandResult AmountCommand(std::string_view selection, const CurrencyForms& currency,
                                  std::string_view decimalSeparator);

// "\"12a\" is not valid integer value!\nTry again"
std::string InvalidIntegerMessage(std::string_view text);
// "\"12a\" is not valid floating value!\nTry again"
std::string InvalidFloatMessage(std::string_view text);

} // namespace bq

/*
 * Wraps the number conversions so that their failures become a result to display instead of
 * exceptions. A success carries the new text for the selection, and a failure carries a message
 * quoting the selection as it was typed.
 */
#include "core/numwords/NumberWordCommands.h"

#include "core/numwords/NumberWords.h"

#include <exception>

namespace bq {

namespace {
NumberCommandResult Replace(std::string text) {
    return {NumberCommandResult::Action::Replace, std::move(text)};
}
NumberCommandResult ShowError(std::string text) {
    return {NumberCommandResult::Action::ShowError, std::move(text)};
}
} // namespace

std::string InvalidIntegerMessage(std::string_view text) {
    return "\"" + std::string(text) + "\" is not valid integer value!\nTry again";
}

std::string InvalidFloatMessage(std::string_view text) {
    return "\"" + std::string(text) + "\" is not valid floating value!\nTry again";
}

NumberCommandResult IntWordCommand(std::string_view selection) {
    try {
        // A number that is too long comes back as ordinary text, not as an exception, so that text
        // replaces the selection.
        return Replace(NumberToWords(selection));
    } catch (const std::exception&) {
        return ShowError(InvalidIntegerMessage(selection));
    }
}

NumberCommandResult AmountCommand(std::string_view selection, const CurrencyForms& currency,
                                  std::string_view decimalSeparator) {
    // The default result has the action Nothing.
    if (selection.empty()) return {};
    try {
        const std::optional<double> value = ParseAmount(selection, decimalSeparator);
        if (!value) return ShowError(InvalidFloatMessage(selection));
        return Replace(AmountToWords(*value, currency));
    } catch (const std::exception&) {
        // Reached when the text parsed but AmountToWords refused the value, as for a negative or
        // too large amount, and also when the separator is empty.
        return ShowError(InvalidFloatMessage(selection));
    }
}

} // namespace bq

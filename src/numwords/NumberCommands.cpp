#include "numwords/NumberCommands.h"

#include "app/CommandHost.h"
#include <QMainWindow>
#include "app/Document.h"
#include "app/TextEditor.h"
#include "core/numwords/AmountWords.h"
#include "core/numwords/NumberWordCommands.h"
#include "platform/Codec.h"
#include "platform/Dialogs.h"

#include <QAction>

namespace bq {

namespace {
// Carries out what the core decided: the words replace the selection, or the
// refusal goes to an error box and the text stays as it was.
void Apply(TextEditor* editor, const NumberCommandResult& r) {
    switch (r.action) {
    case NumberCommandResult::Action::Replace:
        editor->ReplaceSelection(r.text);
        break;
    case NumberCommandResult::Action::ShowError:
        dialogs().Error(ToQt(r.text));
        break;
    case NumberCommandResult::Action::Nothing:
        break;
    }
}
} // namespace

NumberCommands::NumberCommands(CommandHost& host) : QObject(host.Window()), host_(host) {}

void NumberCommands::IntWordClick() {
    // With nothing selected the words of zero are inserted at the caret.
    Apply(host_.Editor(), IntWordCommand(host_.Editor()->SelectedText()));
}

void NumberCommands::AmountClick(const CurrencyForms& currency) {
    const std::string selection = host_.Editor()->SelectedText();
    Apply(host_.Editor(), AmountCommand(selection, currency, RegionalDecimalSeparator()));
}

void NumberCommands::N19Click() {
    AmountClick(RoubleForms());
}
void NumberCommands::N39Click() {
    AmountClick(DollarForms());
}
void NumberCommands::eur1Click() {
    AmountClick(EuroForms());
}

void NumberCommands::p1Click() {
    const std::string selection = host_.Editor()->SelectedText();
    // Nothing selected: nothing to group, and no empty undo step either.
    if (selection.empty()) return;
    host_.Editor()->ReplaceSelection(AddThousandCommas(selection));
}

void InstallNumberCommands(CommandHost& host) {
    auto* obj = new NumberCommands(host);
    host.Connect("IntWord", obj, &NumberCommands::IntWordClick);
    host.Connect("N19", obj, &NumberCommands::N19Click);
    host.Connect("N39", obj, &NumberCommands::N39Click);
    host.Connect("eur1", obj, &NumberCommands::eur1Click);
    host.Connect("p1", obj, &NumberCommands::p1Click);
}

} // namespace bq

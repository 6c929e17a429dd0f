#include "textops/NumberCommands.h"

#include "app/MainForm.h"
#include "core/numwords/AmountWords.h"
#include "core/numwords/NumberCommands.h"
#include "platform/Codec.h"
#include "platform/Dialogs.h"

#include <QAction>

namespace bq {

std::string RegionalDecimalSeparator(const QLocale& locale) {
    return FromQt(locale.decimalPoint());
}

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

NumberCommands::NumberCommands(TMainForm* form) : QObject(form), form_(form) {}

void NumberCommands::IntWordClick() {
    // With nothing selected the words of zero are inserted at the caret.
    Apply(form_->RichEdit1, IntWordCommand(form_->RichEdit1->SelectedText()));
}

void NumberCommands::AmountClick(const CurrencyForms& currency) {
    const std::string selection = form_->RichEdit1->SelectedText();
    Apply(form_->RichEdit1, AmountCommand(selection, currency, RegionalDecimalSeparator()));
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
    const std::string selection = form_->RichEdit1->SelectedText();
    // Nothing selected: nothing to group, and no empty undo step either.
    if (selection.empty()) return;
    form_->RichEdit1->ReplaceSelection(AddThousandCommas(selection));
}

void InstallNumberCommands(TMainForm* form) {
    auto* obj = new NumberCommands(form);
    auto hook = [form, obj](const char* name, void (NumberCommands::*slot)()) {
        QObject::connect(form->Item(QString::fromLatin1(name)), &QAction::triggered, obj,
                         [obj, slot] { TMainForm::Guard([&] { (obj->*slot)(); }); });
    };
    hook("IntWord", &NumberCommands::IntWordClick);
    hook("N19", &NumberCommands::N19Click);
    hook("N39", &NumberCommands::N39Click);
    hook("eur1", &NumberCommands::eur1Click);
    hook("p1", &NumberCommands::p1Click);
}

} // namespace bq

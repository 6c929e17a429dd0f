#include "lettertools/LetterCommands.h"

#include "app/CommandHost.h"
#include <QMainWindow>
#include "app/TextEditor.h"
#include "lettertools/CodeForm.h"
#include "lettertools/DecodeForm.h"
#include "core/textops/Case.h"
#include "core/textops/Layout.h"

namespace bq {

namespace {

// Selection mode: the converted selection replaces it as one undoable step.
// With nothing selected the empty string goes in at the caret, which leaves
// every character as it was.
template <class F> void ConvertSelection(TextEditor* e, F convert) {
    e->ReplaceSelection(convert(e->SelectedText()));
}

// The same, but nothing at all happens without a selection.
template <class F> void ConvertNonEmptySelection(TextEditor* e, F convert) {
    const std::string selection = e->SelectedText();
    if (selection.empty()) return;
    e->ReplaceSelection(convert(selection));
}

} // namespace

TextCharacterCommands::TextCharacterCommands(CommandHost& host) : QObject(host.Window()), host_(host) {}

TextEditor* TextCharacterCommands::editor() const {
    return host_.Editor();
}

// ---------------------------------------------------------------- letter case

void TextCharacterCommands::N27Click() {
    ConvertNonEmptySelection(editor(), SystemUpperCase);
}
void TextCharacterCommands::N28Click() {
    ConvertNonEmptySelection(editor(), SystemLowerCase);
}
void TextCharacterCommands::N34Click() {
    ConvertSelection(editor(), InvertCase);
}
void TextCharacterCommands::N35Click() {
    ConvertSelection(editor(), CapitalizeWords);
}

// ---------------------------------------------------------------- layout, transliteration

void TextCharacterCommands::EngRus1Click() {
    ConvertSelection(editor(), SwapLayoutToRussian);
}
void TextCharacterCommands::RusEng1Click() {
    ConvertSelection(editor(), SwapLayoutToLatin);
}
void TextCharacterCommands::ToLatMnuClick() {
    ConvertSelection(editor(), TranslitToLatin);
}
void TextCharacterCommands::ToCyrrMnuClick() {
    ConvertSelection(editor(), TranslitToCyrillic);
}

// ---------------------------------------------------------------- encryption

// The key windows do the work when their "Готово" is pressed.
void TextCharacterCommands::N32Click() {
    CodeForm->exec();
}
void TextCharacterCommands::N33Click() {
    DecodeForm->exec();
}

// ---------------------------------------------------------------- wiring

void InstallLetterCommands(CommandHost& host) {
    using C = TextCharacterCommands;
    auto* chars = new C(host);
    host.Connect("N27", chars, &C::N27Click);
    host.Connect("N28", chars, &C::N28Click);
    host.Connect("N34", chars, &C::N34Click);
    host.Connect("N35", chars, &C::N35Click);
    host.Connect("EngRus1", chars, &C::EngRus1Click);
    host.Connect("RusEng1", chars, &C::RusEng1Click);
    host.Connect("ToLatMnu", chars, &C::ToLatMnuClick);
    host.Connect("ToCyrrMnu", chars, &C::ToCyrrMnuClick);
    host.Connect("N32", chars, &C::N32Click);
    host.Connect("N33", chars, &C::N33Click);
}

} // namespace bq

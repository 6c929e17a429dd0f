#include "codepages/CodepageCommands.h"

#include "app/MainForm.h"
#include "codepages/CodingForm.h"
#include "core/codepages/Detect.h"

#include <QAction>

namespace bq {

namespace {
using K = ConverterKind;
}

const std::vector<ConverterItemEntry>& ConverterItems() {
    static const std::vector<ConverterItemEntry> items = [] {
        std::vector<ConverterItemEntry> v = {
            {QStringLiteral("WinToKoi"), {K::WinToKoi}},     {QStringLiteral("WinToCp866"), {K::WinToCp866}},
            {QStringLiteral("KoiToWin"), {K::KoiToWin}},     {QStringLiteral("KoiToCp866"), {K::KoiToCp866}},
            {QStringLiteral("Cp866ToWin"), {K::Cp866ToWin}}, {QStringLiteral("Cp866ToKoi"), {K::Cp866ToKoi}},
        };
        // The letter-table items carry their pair numbers in their names.
        for (int pair = 1; pair <= 20; ++pair)
            v.push_back(
                {QStringLiteral("Letters%1").arg(pair), {K::RecodeLetters, static_cast<std::uint8_t>(pair)}});
        const ConverterItemEntry ansi[] = {
            {QStringLiteral("AnsiToKoi"), {K::AnsiToKoi}}, {QStringLiteral("KoiToAnsi"), {K::KoiToAnsi}},
            {QStringLiteral("AnsiToIbm"), {K::AnsiToIbm}}, {QStringLiteral("IbmToAnsi"), {K::IbmToAnsi}},
            {QStringLiteral("AnsiToMac"), {K::AnsiToMac}}, {QStringLiteral("MacToAnsi"), {K::MacToAnsi}},
            {QStringLiteral("AnsiToIso"), {K::AnsiToIso}}, {QStringLiteral("IsoToAnsi"), {K::IsoToAnsi}},
        };
        v.insert(v.end(), std::begin(ansi), std::end(ansi));
        return v;
    }();
    return items;
}

QAction* ConverterItem(const TMainForm* form, Converter c) {
    for (const ConverterItemEntry& e : ConverterItems())
        if (e.converter == c) return form->Item(e.name);
    return nullptr;
}

void ConvertWholeText(TextEditor* editor, Converter c) {
    editor->SetWholeText(Convert(editor->WholeText(), c));
}

// ---------------------------------------------------------------- commands

TCodepageCommands::TCodepageCommands(TMainForm* form) : QObject(form), form_(form) {
    setObjectName(QStringLiteral("CodepageCommands"));
}

void TCodepageCommands::ConvertClick(Converter c) {
    ConvertWholeText(form_->RichEdit1, c);
}

void TCodepageCommands::N77Click() {
    if (Coding) Coding->exec();
}

void TCodepageCommands::N58Click() {
    TextEditor* editor = form_->RichEdit1;
    const std::string text = editor->WholeText();
    if (text.empty()) return;
    editor->SetWholeText(GuessAndRecode(text));
    DetectByLetterFrequency();
}

void TCodepageCommands::DetectByLetterFrequency() {
    TextEditor* editor = form_->RichEdit1;
    std::optional<LetterFrequencyResult> r = bq::DetectByLetterFrequency(editor->WholeText());
    if (!r) return; // an empty text keeps even the caption
    form_->SetCaption(QString::fromStdString(r->caption));
    editor->SetWholeText(r->text);
}

void InstallCodepageCommands(TMainForm* form) {
    auto* obj = new TCodepageCommands(form);
    for (const ConverterItemEntry& e : ConverterItems()) {
        const Converter c = e.converter;
        QObject::connect(form->Item(e.name), &QAction::triggered, obj,
                         [obj, c] { TMainForm::Guard([&] { obj->ConvertClick(c); }); });
    }
    QObject::connect(form->Item(QStringLiteral("N77")), &QAction::triggered, obj,
                     [obj] { TMainForm::Guard([&] { obj->N77Click(); }); });
    QObject::connect(form->Item(QStringLiteral("N58")), &QAction::triggered, obj,
                     [obj] { TMainForm::Guard([&] { obj->N58Click(); }); });
    form->detectCodePage = [obj] { obj->DetectByLetterFrequency(); };
}

} // namespace bq

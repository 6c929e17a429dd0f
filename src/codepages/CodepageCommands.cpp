#include "codepages/CodepageCommands.h"

#include "app/CommandHost.h"
#include <QMainWindow>
#include "app/Document.h"
#include "app/TextEditor.h"
#include "settings/Options.h"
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

QAction* ConverterItem(const CommandHost& host, Converter c) {
    for (const ConverterItemEntry& e : ConverterItems())
        if (e.converter == c) return host.Item(e.name);
    return nullptr;
}

void ConvertWholeText(TextEditor* editor, Converter c) {
    editor->SetWholeText(Convert(editor->WholeText(), c));
}

// ---------------------------------------------------------------- commands

TCodepageCommands::TCodepageCommands(CommandHost& host) : QObject(host.Window()), host_(host) {
    setObjectName(QStringLiteral("CodepageCommands"));
}

void TCodepageCommands::ConvertClick(Converter c) {
    ConvertWholeText(host_.Editor(), c);
}

void TCodepageCommands::N77Click() {
    if (Coding) Coding->exec();
}

void TCodepageCommands::N58Click() {
    TextEditor* editor = host_.Editor();
    const std::string text = editor->WholeText();
    if (text.empty()) return;
    editor->SetWholeText(GuessAndRecode(text));
    DetectByLetterFrequency();
}

void TCodepageCommands::DetectByLetterFrequency() {
    TextEditor* editor = host_.Editor();
    std::optional<LetterFrequencyResult> r = bq::DetectByLetterFrequency(editor->WholeText());
    if (!r) return; // an empty text keeps even the caption
    host_.SetCaption(QString::fromStdString(r->caption));
    editor->SetWholeText(r->text);
}

void InstallCodepageCommands(CommandHost& host) {
    auto* obj = new TCodepageCommands(host);
    for (const ConverterItemEntry& e : ConverterItems()) {
        const Converter c = e.converter;
        host.Connect(e.name, obj, [obj, c] { obj->ConvertClick(c); });
    }
    host.Connect("N77", obj, &TCodepageCommands::N77Click);
    host.Connect("N58", obj, &TCodepageCommands::N58Click);
    // With AutoCode on, the Open command ends with the letter-frequency detector.
    QObject::connect(&host.Doc(), &Document::OpenDialogFinished, obj, [obj, &host] {
        // A document read as UTF-8 or UTF-16 was decoded by its encoding, not guessed.
        if (Options::AutoCode() && host.Doc().Encoding() == TextEncoding::Cp1251)
            Guard([obj] { obj->DetectByLetterFrequency(); });
    });
}

} // namespace bq

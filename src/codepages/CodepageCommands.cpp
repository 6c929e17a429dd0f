/*
 * Carries out the menu commands that change the main editor's text from one code page to another,
 * detect its page, or apply Base64. InstallCodepageCommands binds menu item names to one command
 * object, and each handler reads the whole text, works on that copy and stores the result back.
 * ConverterItems is the single table behind both the menu connections and the lookup the coding
 * window uses. The detectors first make sure the document was not decoded as Unicode, either in
 * the handler or, for the Open command, in the connection that calls it.
 */
#include "codepages/CodepageCommands.h"

#include "app/CommandHost.h"
#include <QMainWindow>
#include "app/Document.h"
#include "app/TextEditor.h"
#include "settings/Options.h"
#include "codepages/CodingForm.h"
#include "core/codepages/Detect.h"
#include "core/codepages/DetectCodePage.h"
#include "core/codepages/PageChars.h"
#include "core/textops/Base64.h"
#include "platform/Dialogs.h"
#include "platform/FileNames.h"

#include <QAction>
#include <QFileInfo>

namespace bq {

namespace {
using K = ConverterKind;
}

const std::vector<ConverterItemEntry>& ConverterItems() {
    // Built once, on the first call, and kept for the life of the program, so callers may hold
    // references to its entries. It has 6 direct conversions, 20 letter tables and 8 ANSI items,
    // 34 in all; pair 17, for example, becomes "Letters17" with the converter {RecodeLetters, 17}.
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
        // Appended after the letter tables because the list promises menu order.
        v.insert(v.end(), std::begin(ansi), std::end(ansi));
        return v;
    }();
    return items;
}

QAction* ConverterItem(const CommandHost& host, Converter c) {
    // Compares the whole converter, so two letter-table items that share a kind are still told
    // apart by their pair number.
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
    // The pointer is null until the window has been created; the command then does nothing.
    if (Coding) Coding->exec();
}

// Returning true tells the caller to stop, and the user has already been told why. A Windows-1251
// document returns false with no message.
bool TCodepageCommands::RefuseUnicodeDocument() {
    const TextEncoding e = host_.Doc().Encoding();
    if (e == TextEncoding::Cp1251) return false;
    // The file was read by its encoding, not guessed: the 8-bit detectors would
    // only garble its text.
    dialogs().Ask(BoxKind::Information, QStringLiteral("Определение кодировки"),
                  QStringLiteral("Документ в кодировке %1: он прочитан по ней, определять кодировку не нужно. "
                                 "Текст не изменён.")
                      .arg(QString::fromLatin1(EncodingName(e))),
                  BoxIcon::Information, Ok);
    return true;
}

void TCodepageCommands::N58Click() {
    TextEditor* editor = host_.Editor();
    const std::string text = editor->WholeText();
    // Emptiness is tested first, so an empty document never brings up the encoding message.
    if (text.empty() || RefuseUnicodeDocument()) return;
    // The first guess has to be stored before the next call, because DetectByLetterFrequency reads
    // its text from the editor again. The second detector thus works on the recoded text, not on
    // the original.
    editor->SetWholeText(GuessAndRecode(text));
    DetectByLetterFrequency();
}

namespace {

QString Percent(double confidence) {
    // A confidence of 0.978 shows as 97%, and 0.004 becomes 0 and is shown as less than 1%.
    const int p = static_cast<int>(confidence * 100); // rounded down: 100% only when certain
    return p < 1 ? QStringLiteral("менее 1%") : QStringLiteral("%1%").arg(p);
}

QString PageTitle(const CodePageDetection& d) {
    return QString::fromStdString(DetectionName(d));
}

// "Кодировка текста: KOI8-R (уверенность 97%).\nДругие варианты: WIN1251 — 2%, ..."
QString VerdictText(const CodePageDetection& d) {
    QString text = QStringLiteral("Кодировка текста: %1 (уверенность %2).").arg(PageTitle(d), Percent(d.confidence));
    QStringList others;
    for (const PageReading& r : d.alternatives) {
        // At most three alternatives are listed, in the order the detector returned them.
        if (others.size() == 3) break;
        const QString name = QString::fromLatin1(DetectedPageName(r.page));
        // A page that reads the bytes as the very same text is no rival, so it is labelled as such
        // and gets no percentage.
        others << (r.sameText ? QStringLiteral("%1 — тот же текст").arg(name)
                              : QStringLiteral("%1 — %2").arg(name, Percent(r.confidence)));
    }
    if (!others.isEmpty()) text += QStringLiteral("\nДругие варианты: %1.").arg(others.join(QStringLiteral(", ")));
    if (d.sameText) text += QStringLiteral("\nWindows-1251 и Mac читают этот текст одинаково.");
    return text;
}

} // namespace

void TCodepageCommands::DetectExactClick() {
    TextEditor* editor = host_.Editor();
    const std::string text = editor->WholeText();
    if (text.empty() || RefuseUnicodeDocument()) return;
    const CodePageDetection d = DetectCodePage(text);
    const QString verdict = VerdictText(d);
    const QString caption = QStringLiteral("Определение кодировки");
    // Text already in the target page needs no conversion, so the box only informs and no question
    // is asked.
    if (d.page == DetectedPage::Win1251) {
        dialogs().Ask(BoxKind::Information, caption, verdict + QStringLiteral("\nТекст уже в Windows-1251."),
                      BoxIcon::Information, Ok);
        return;
    }
    std::string converted;
    // A page with a CodePage equivalent goes through the 8-bit tables. Anything else is handled as
    // Unicode, whose conversion can fail and then reports in unfit how many characters do not fit.
    if (const auto page = AsCodePage(d.page)) {
        converted = RecodeToWin1251(text, *page);
    } else {
        std::size_t unfit = 0;
        const auto unicode = UnicodeToWin1251(text, d.page, unfit);
        if (!unicode) {
            // Converting would lose characters: say so and leave the text alone.
            dialogs().Ask(BoxKind::Warning, caption,
                          verdict + QStringLiteral("\nСимволов, которых нет в Windows-1251: %1. Текст не изменён.")
                                        .arg(unfit),
                          BoxIcon::Warning, Ok);
            return;
        }
        converted = *unicode;
    }
    // The conversion is already complete at this point, so OK only stores it, and Cancel leaves
    // the editor exactly as it was.
    const int answer = dialogs().Ask(BoxKind::Confirmation, caption,
                                     verdict + QStringLiteral("\nПерекодировать текст в Windows-1251?"),
                                     BoxIcon::Question, Ok | Cancel);
    if (answer == Ok) editor->SetWholeText(converted);
}

void TCodepageCommands::DetectOnOpen() {
    TextEditor* editor = host_.Editor();
    const std::string text = editor->WholeText();
    const CodePageDetection d = DetectCodePage(text);
    const auto page = AsCodePage(d.page);
    // Both conditions must hold: a page the 8-bit tables can convert and enough confidence. A
    // confident Windows-1251 verdict ends here too, with text and caption untouched. Unicode
    // verdicts and doubtful ones go on to the letter-frequency detector.
    if (page && d.confidence >= kConfidentDetection) {
        if (*page != CodePage::Win1251) editor->SetWholeText(RecodeToWin1251(text, *page));
        return;
    }
    DetectByLetterFrequency();
}

void TCodepageCommands::DetectByLetterFrequency() {
    TextEditor* editor = host_.Editor();
    // The bq:: prefix is required: inside the class, the method of the same name hides the free
    // function.
    std::optional<LetterFrequencyResult> r = bq::DetectByLetterFrequency(editor->WholeText());
    if (!r) return; // an empty text keeps even the caption
    // The verdict, and the document's file name after it, so the caption still
    // says which file is open.
    QString caption = QString::fromStdString(r->caption);
    const QString& file = host_.Doc().FileName();
    // Only the last part of the path is shown, so a file in a deep folder adds just its name. A
    // document that has no file name yet gets the verdict alone.
    if (!file.isEmpty()) caption += QStringLiteral(" - ") + DisplayFileName(QFileInfo(file).fileName());
    host_.SetCaption(caption);
    editor->SetWholeText(r->text);
}

// Also reached from the coding window, which triggers the "Base641" item.
void TCodepageCommands::Base641Click() {
    TextEditor* editor = host_.Editor();
    editor->SetWholeText(EncodeBase64(editor->WholeText()));
}

void TCodepageCommands::Base642Click() {
    TextEditor* editor = host_.Editor();
    editor->SetWholeText(DecodeBase64(editor->WholeText()));
}

void InstallCodepageCommands(CommandHost& host) {
    // Never deleted here: the constructor makes the main window its Qt parent, and the parent
    // destroys it.
    auto* obj = new TCodepageCommands(host);
    for (const ConverterItemEntry& e : ConverterItems()) {
        // Captured by value, so each connection keeps its own converter after the loop has moved
        // on.
        const Converter c = e.converter;
        host.Connect(e.name, obj, [obj, c] { obj->ConvertClick(c); });
    }
    // These names are the contract with the menu. TCoding looks up "Base641" and "Base642" by the
    // same strings, so a rename has to be made in both places.
    host.Connect("N77", obj, &TCodepageCommands::N77Click);
    host.Connect("N58", obj, &TCodepageCommands::N58Click);
    host.Connect("DetectExact", obj, &TCodepageCommands::DetectExactClick);
    host.Connect("Base641", obj, &TCodepageCommands::Base641Click);
    host.Connect("Base642", obj, &TCodepageCommands::Base642Click);
    // With AutoCode on, the Open command ends with a detector; a document read as
    // UTF-8 or UTF-16 was decoded by its encoding, not guessed.
    QObject::connect(&host.Doc(), &Document::OpenDialogFinished, obj, [obj, &host] {
        // The option is read each time the dialog finishes, so switching it takes effect at the
        // next Open without reconnecting.
        if (Options::AutoCode() && host.Doc().Encoding() == TextEncoding::Cp1251)
            Guard([obj] { obj->DetectOnOpen(); });
    });
}

} // namespace bq

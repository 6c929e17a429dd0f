/*
 * Puts ready-made texts at the caret of the main editor. The date handler, the quotation handler
 * and the lambdas for the fixed texts all write through Insert. InstallInsertionCommands creates
 * the one handler object and ties it to the menu items by their names.
 */
#include "insertions/InsertionCommands.h"

#include "app/CommandHost.h"
#include "app/TextEditor.h"
#include "core/insertions/InsertionTexts.h"
#include "core/insertions/Quotation.h"
#include "insertions/DateTimeText.h"
#include "platform/Dialogs.h"
#include "platform/FileNames.h"
#include "settings/Options.h"

#include <QFile>
#include <QMainWindow>
#include <QRandomGenerator>

namespace bq {

TInsertionCommands::TInsertionCommands(CommandHost& host) : QObject(host.Window()), host_(host) {}

void TInsertionCommands::Insert(const std::string& text) {
    host_.Editor()->InsertAtCaret(text);
}

void TInsertionCommands::DateTimeClick() {
    Insert(NowText());
}

void TInsertionCommands::N79Click() {
    const QString path = Options::OriginDir();
    // The callback picks an index below count, since bounded() excludes its upper limit: a count
    // of 5 gives 0 to 4.
    const auto quotation =
        PickQuotationFromFile(LocalFileName(path), [](std::size_t count) {
            return static_cast<std::size_t>(QRandomGenerator::global()->bounded(static_cast<quint64>(count)));
        });
    // Without a quotation the user gets a message with the path, and the editor's text is left
    // alone.
    if (!quotation) {
        const QString text = QString::fromUtf8(OriginsMissingMessage(path.toStdString()));
        dialogs().Ask(BoxKind::Custom, AppTitle(), text, BoxIcon::None, Ok);
        return;
    }
    Insert(*quotation);
}

void InstallInsertionCommands(CommandHost& host) {
    // The constructor makes the main window the parent, and Qt deletes the object together with
    // it.
    auto* c = new TInsertionCommands(host);
    host.Connect("DateTime", c, &TInsertionCommands::DateTimeClick);
    host.Connect("N79", c, &TInsertionCommands::N79Click);

    const std::pair<const char*, SpecialChar> specials[] = {
        {"N50", SpecialChar::Copyright}, {"N1741", SpecialChar::Registered}, {"N57", SpecialChar::TradeMark},
        {"N52", SpecialChar::PlusMinus}, {"N55", SpecialChar::PerMille},     {"N56", SpecialChar::Numero},
        {"N53", SpecialChar::Section},   {"N54", SpecialChar::Pilcrow},
    };
    for (const auto& [item, which] : specials) {
        // The lambda captures its own copy of the text, because it runs on a later click, when
        // this loop variable is gone.
        const std::string text(SpecialCharText(which));
        host.Connect(QString::fromLatin1(item), c, [c, text] { c->Insert(text); });
    }

    // In the order of kSmileys.
    const char* smileys[] = {"N66", "N73", "N67", "N74", "N68", "N69", "N70", "o1", "oD1", "N71", "N72"};
    // Names and smileys are paired by index, so a smiley added to only one list stops the build.
    // The check compares lengths only; a changed order would still compile and give items the
    // wrong text.
    static_assert(std::size(smileys) == kSmileys.size());
    for (std::size_t i = 0; i < kSmileys.size(); ++i) {
        const std::string text(kSmileys[i]);
        host.Connect(QString::fromLatin1(smileys[i]), c, [c, text] { c->Insert(text); });
    }
}

} // namespace bq

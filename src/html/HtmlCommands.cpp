#include "html/HtmlCommands.h"

#include "app/CommandHost.h"
#include "app/Document.h"
#include "app/Highlighters.h"
#include "app/TextEditor.h"
#include "core/formats/DocumentText.h"
#include "core/formats/FileIO.h"
#include "core/html/ColorHex.h"
#include "core/html/HtmlText.h"
#include "platform/Dialogs.h"
#include "platform/FileNames.h"
#include "platform/ProgramFolder.h"

#include <QAction>
#include <QFile>
#include <QMainWindow>

namespace bq {

THtmlCommands::THtmlCommands(CommandHost& host) : QObject(host.Window()), host_(host) {}

void THtmlCommands::HTML4Click() {
    const QString path = ProgramFile(QStringLiteral("HTMLTemplate/HTMLTemplate.tpl"));
    std::string bytes;
    const IoResult r = ReadFileBytes(LocalFileName(path), bytes);
    if (!r)
        throw FileError(QStringLiteral("Cannot open file \"%1\". %2")
                            .arg(path, QString::fromLocal8Bit(r.error.c_str()))
                            .toStdString());
    // One undoable step, so the text it replaces can be brought back before the
    // next save writes the template over the user's file.
    host_.Editor()->ReplaceWholeText(DocumentLinesCrLf(bytes));
    host_.Item(QString::fromLatin1(Syntaxes()[SyntaxIndexByComponent(QStringLiteral("HtmlH"))].mainItem))
        ->trigger();
}

void THtmlCommands::HEX1Click() {
    QColor color = hexColor_;
    if (!dialogs().ChooseColor(color)) return;
    hexColor_ = color;
    host_.Editor()->InsertAtCaret(ColorToHex(static_cast<std::uint8_t>(color.red()),
                                             static_cast<std::uint8_t>(color.green()),
                                             static_cast<std::uint8_t>(color.blue())));
}

void THtmlCommands::N99Click() {
    TextEditor* e = host_.Editor();
    TextEditor::UpdateLock lock(e);
    // The three passes as one step the user can undo: Shift+Del is a cut key in
    // other editors, and one stray keystroke must not cost the document.
    e->ReplaceWholeText(StripHtml(e->WholeText()));
}

void InstallHtmlCommands(CommandHost& host) {
    auto* c = new THtmlCommands(host);
    host.Connect("HTML4", c, &THtmlCommands::HTML4Click);
    host.Connect("HEX1", c, &THtmlCommands::HEX1Click);
    host.Connect("N99", c, &THtmlCommands::N99Click);
}

} // namespace bq

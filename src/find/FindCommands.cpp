/*
 * Runs the find, find next, replace and go-to commands on the host's editor. The find and replace
 * windows supply typed text, which is turned into Windows-1251 bytes and stored in last_ with its
 * options; Execute then searches from the editor's selection and applies the outcome. last_ is
 * shared by finding and replacing, so ReplaceClick saves and restores the find window's search
 * around its own window.
 */
#include "find/FindCommands.h"

#include "app/CommandHost.h"
#include "app/TextEditor.h"
#include "core/codec/Cp1251.h"
#include "core/find/GoToInput.h"
#include "core/find/SearchReplace.h"
#include "core/find/WordChars.h"
#include "find/FindForm.h"
#include "find/ReplaceForm.h"
#include "platform/Dialogs.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QRadioButton>

namespace bq {

namespace {

// The typed text as Windows-1251 bytes; false when a character has no byte there,
// since searching for a stand-in would find something else.
bool ToCp1251(const QString& typed, std::string& out) {
    const QByteArray utf8 = typed.toUtf8();
    const std::string_view s(utf8.constData(), static_cast<std::size_t>(utf8.size()));
    // NextUtf8 moves i past the character it reads, so the loop has no step of its own. out is
    // written only once the whole text has passed, so a refused text leaves it as it was.
    for (std::size_t i = 0; i < s.size();)
        if (UnicodeToCp1251(NextUtf8(s, i)) < 0) return false;
    out = Utf8ToCp1251(s);
    return true;
}

QString FromCp1251(const std::string& bytes) {
    return QString::fromUtf8(Cp1251ToUtf8(bytes));
}

const QString kNoCodeForText =
    QStringLiteral("Текст содержит символы, которых нет в кодировке Windows-1251.");

} // namespace

FindCommands::FindCommands(CommandHost& host) : QObject(host.Window()), host_(host) {}

// Returns the number of matches handled, 0 when nothing was found, or -1 when the editor refused
// the replacement. The user has already been told of a refusal, so callers must test for 0 exactly
// and not for "not positive".
long FindCommands::Execute(const SearchState& search) {
    TextEditor* e = host_.Editor();
    const std::string text = e->SearchText();
    EditorSelection sel;
    e->SelectionOffsets(sel.anchor, sel.caret);
    const SearchResult r =
        SearchReplace(text, SearchRequest{search.text, search.replacement, search.options, sel});
    if (r.count == 0) return 0;
    // The replacements arrive as one new text for a single range, so a refusal drops them all
    // together; the selection is then left alone too.
    if (r.edited && !e->ReplaceRange(r.editFrom, r.editTo, r.inserted)) {
        dialogs().Error(kNoCodeForText + QStringLiteral(" Замена отменена, текст не изменен."));
        return -1;
    }
    e->SetSelectionOffsets(r.selection.anchor, r.selection.caret);
    return static_cast<long>(r.count);
}

void FindCommands::ReportNotFound(const std::string& text) {
    dialogs().Ask(BoxKind::Custom, AppTitle(),
                  QStringLiteral("Поиск \"%1\" не дал результата!").arg(FromCp1251(text)), BoxIcon::None, Ok);
}

QString FindCommands::WordAtCaret() const {
    const TextEditor* e = host_.Editor();
    const TextEditor::CaretPlace caret = e->Caret();
    const std::string line = e->SearchLine(caret.line);
    // Plain text has no word characters of its own: its words are the runs of non-blanks.
    const auto isWordChar = e->Syntax() == 0 ? IsNonBlank1251 : IsWordChar1251;
    // The bq:: is needed: inside the class the plain name means this method, which takes no
    // arguments.
    return FromCp1251(std::string(bq::WordAtCaret(line, static_cast<std::size_t>(caret.column), isWordChar)));
}

void FindCommands::FindClick() {
    FindForm->FindText->setText(WordAtCaret());
    // Cancelling or leaving the text empty returns before last_ is touched, so the previous search
    // can still be repeated.
    if (FindForm->exec() != QDialog::Accepted || FindForm->FindText->text().isEmpty()) return;
    std::string text;
    if (!ToCp1251(FindForm->FindText->text(), text)) {
        dialogs().Error(kNoCodeForText);
        return;
    }
    last_.text = text;
    last_.replacement.clear();
    last_.options = FindWindowOptions(FindForm->MatchCase->isChecked(), FindForm->WholeWord->isChecked(),
                                      FindForm->Up->isChecked());
    if (Execute(last_) == 0) ReportNotFound(last_.text);
}

void FindCommands::FindNextBtnClick() {
    // Empty until the find window has made its first search; there is nothing to repeat.
    if (last_.text.empty()) return;
    if (Execute(last_) == 0) ReportNotFound(last_.text);
}

void FindCommands::ReplaceClick() {
    // While exec() runs, the window's buttons call doReplace, which overwrites last_, so the
    // values are copied before it opens.
    const std::string text = last_.text;
    const SearchOptions options = last_.options;
    ReplaceForm->FindText->setText(WordAtCaret());
    ReplaceForm->exec();
    // "Найти далее" goes on repeating the find window's search.
    last_.text = text;
    last_.options = options;
}

void FindCommands::doReplace(bool Replace, bool All) {
    std::string text, replacement;
    // Both texts must convert before either is stored, so last_ never holds a new search text with
    // an old replacement.
    if (!ToCp1251(ReplaceForm->FindText->text(), text) ||
        !ToCp1251(ReplaceForm->ReplaceText->text(), replacement)) {
        dialogs().Error(kNoCodeForText);
        return;
    }
    last_.text = text;
    last_.replacement = replacement;
    last_.options = ReplaceWindowOptions(Replace, All, ReplaceForm->MatchCase->isChecked(),
                                         ReplaceForm->WholeWord->isChecked(), ReplaceForm->Up->isChecked());
    // Only a plain search reports that nothing was found; a replace request that finds nothing
    // ends silently.
    if (Execute(last_) == 0 && !Replace) ReportNotFound(last_.text);
}

void FindCommands::ToStrMnuClick() {
    QString typed;
    if (!dialogs().InputQuery(QStringLiteral("Переход на строку"), QStringLiteral("Введите номер строки..."),
                              typed))
        return;
    TextEditor* e = host_.Editor();
    const std::optional<int> line = GoToTarget(typed.toStdString(), 1, e->LineCount());
    if (!line) {
        dialogs().Error(QStringLiteral("Неверный номер!"));
        return;
    }
    e->PutCaret({*line - 1, e->Caret().column});
    e->ScrollToCaret();
}

void FindCommands::ToCharMnuClick() {
    QString typed;
    if (!dialogs().InputQuery(QStringLiteral("Переход на символ"), QStringLiteral("Введите позицию..."),
                              typed))
        return;
    TextEditor* e = host_.Editor();
    const TextEditor::CaretPlace caret = e->Caret();
    // The pane keeps the caret within the line: a column past its end goes to the end.
    const int lineLength = static_cast<int>(e->SearchLine(caret.line).size());
    // The extra position lies after the last character: a line of 10 allows 1 to 11, and 11
    // becomes column 10. An empty line allows only 1.
    const std::optional<int> column = GoToTarget(typed.toStdString(), 1, lineLength + 1);
    if (!column) {
        dialogs().Error(QStringLiteral("Неверная позиция!"));
        return;
    }
    e->PutCaret({caret.line, *column - 1});
    e->ScrollToCaret();
}

void InstallFindCommands(CommandHost& host) {
    auto* obj = new FindCommands(host);
    host.Connect("Find", obj, &FindCommands::FindClick);
    host.Connect("FindNextBtn", obj, &FindCommands::FindNextBtnClick);
    host.Connect("Replace", obj, &FindCommands::ReplaceClick);
    host.Connect("ToStrMnu", obj, &FindCommands::ToStrMnuClick);
    host.Connect("ToCharMnu", obj, &FindCommands::ToCharMnuClick);
    // ReplaceForm must exist by now: the signal is connected just once, and without it the replace
    // window's requests would reach nothing.
    QObject::connect(ReplaceForm, &TReplaceForm::ReplaceRequested, obj, &FindCommands::doReplace);
}

} // namespace bq

// The document's encoding: remembered from the file, kept by every save, changed
// by the encoding items; and the question when the text does not fit it.
#include "app/Document.h"

#include "app/CommandHost.h"
#include "app/TextEditor.h"
#include "app/UnfitText.h"
#include "core/formats/EncodedDocument.h"
#include "platform/Dialogs.h"
#include "app/AppOptions.h"

#include <QFileInfo>

namespace bq {

namespace {

bool IsUtf8(TextEncoding e) { return e == TextEncoding::Utf8 || e == TextEncoding::Utf8Bom; }
bool IsUtf16(TextEncoding e) { return e == TextEncoding::Utf16LeBom || e == TextEncoding::Utf16BeBom; }

} // namespace

void Document::SetFileName(const QString& path) {
    fileName_ = path;
    if (path.isEmpty()) SetEncoding(AppOptions::NewDocumentEncoding());
}

void Document::SetEncoding(TextEncoding e) {
    if (encoding_ == e) return;
    encoding_ = e;
    emit EncodingChanged(e);
}

std::string Document::EncodedText() const {
    UnfitChars unfit;
    std::string bytes = editor()->DocumentBytes(encoding_, unfit);
    if (unfit.Any()) throw UnfitTextError(unfit);
    return bytes;
}

std::optional<Document::SavePlan> Document::PlanSave(bool automatic) {
    // Asked once a save's write has met such characters (Document.cpp).
    SavePlan plan{encoding_};
    if (encoding_ != TextEncoding::Cp1251) return plan;
    // All of them, for the question (the write stopped at the first).
    const UnfitChars unfit = editor()->UnfitCharacters();
    if (!unfit.Any()) return plan;
    // Never from a timer or a focus change: the text stays modified, and the
    // recovery copy keeps it, until the user saves and answers.
    if (automatic) return std::nullopt;
    MessageRequest ask{BoxKind::Custom, AppTitle(),
                       QStringLiteral("В тексте есть символы, которых нет в кодировке Windows-1251: %1.\n\n"
                                      "Сохранить файл в кодировке UTF-8, заменить эти символы знаком «?» или "
                                      "не сохранять?")
                           .arg(DescribeUnfit(unfit)),
                       BoxIcon::Warning, Yes | No | Cancel};
    ask.yesText = QStringLiteral("Сохранить в UTF-8");
    ask.noText = QStringLiteral("Заменить на «?»");
    switch (dialogs().Message(ask)) {
    case Yes:
        plan.encoding = TextEncoding::Utf8;
        return plan;
    case No:
        plan.replaceUnfit = true;
        return plan;
    default: return std::nullopt;
    }
}

void Document::SaveDone(const SavePlan& plan) {
    // What the editor shows is what the file now holds.
    if (plan.replaceUnfit) editor()->ReplaceUnfitCharacters();
    SetEncoding(plan.encoding);
    SetModified(false);
}

bool Document::LoadIn(const std::string& bytes, TextEncoding e) {
    const std::optional<EditorText> doc = DocumentToEditor(bytes, e);
    if (!doc) return false;
    editor()->LoadDocument(*doc);
    SetEncoding(e);
    stamp_ = StampOf(fileName_);
    SetModified(false);
    return true;
}

void Document::ConvertToUtf8Click() {
    if (IsUtf8(encoding_)) return;
    SetEncoding(TextEncoding::Utf8);
    SetModified(true); // the file still holds the other encoding
}

void Document::ConvertToCp1251Click() {
    if (encoding_ == TextEncoding::Cp1251) return;
    editor()->RequireFits(); // refuses, naming the characters, and changes nothing
    SetEncoding(TextEncoding::Cp1251);
    SetModified(true);
}

void Document::ReopenIn(TextEncoding wanted) {
    if (!MayDiscard(QStringLiteral("Brisquill"))) return;
    if (fileName_.isEmpty()) throw FileError("Cannot open file \"\". No such file or directory");
    const std::string bytes = ReadFileOrThrow(fileName_);
    // The mark tells which kind it is; UTF-16 is read only with one.
    const TextEncoding marked = EncodingOfMark(bytes);
    TextEncoding e = wanted;
    if (IsUtf8(wanted)) e = marked == TextEncoding::Utf8Bom ? TextEncoding::Utf8Bom : TextEncoding::Utf8;
    else if (IsUtf16(wanted) && IsUtf16(marked)) e = marked;
    if (LoadIn(bytes, e)) return;
    dialogs().Error(QStringLiteral("Файл \"%1\" не является текстом в кодировке %2. Документ не изменён.")
                        .arg(fileName_, IsUtf16(wanted) ? QStringLiteral("UTF-16 с меткой порядка байтов")
                                                        : QStringLiteral("UTF-8")));
}

} // namespace bq

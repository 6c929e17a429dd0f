/*
 * Answers dialogs from a queue in place of a user and records each one in `shown`. A call takes
 * the front of `answers` if its type fits, and otherwise falls back to a default or a refusal. An
 * answer of the wrong type mostly stays at the front and holds up those behind it, so answers must
 * be queued in the order the dialogs open.
 */
#include "platform/ScriptedDialogs.h"

namespace bq {

QStringList ScriptedDialogs::MessageTexts() const {
    QStringList out;
    for (const auto& s : shown)
        if (s.type == ShownDialog::Message) out << s.message.text;
    return out;
}

int ScriptedDialogs::Message(const MessageRequest& request) {
    NotifyOwnWindow(request.kind);
    ShownDialog s{ShownDialog::Message, request, {}, {}, {}, {}, false};
    // The default without a fitting answer: Yes | No gives No, and Yes | No | Cancel gives Cancel.
    int result = (request.buttons & Cancel) ? Cancel : (request.buttons & No) ? No : Ok;
    if (!answers.empty() && std::holds_alternative<int>(answers.front())) {
        result = std::get<int>(answers.front());
        answers.pop_front();
        s.answered = true;
    }
    shown.push_back(s);
    return result;
}

bool ScriptedDialogs::TakeText(QString& out) {
    // Only a Text is consumed. One with `ok` false is a scripted cancel: it leaves the queue, but
    // `out` keeps its value.
    if (answers.empty() || !std::holds_alternative<Text>(answers.front())) return false;
    Text t = std::get<Text>(answers.front());
    answers.pop_front();
    if (t.ok) out = t.text;
    return t.ok;
}

bool ScriptedDialogs::InputQuery(const QString& caption, const QString& prompt, QString& value) {
    NotifyOwnWindow(BoxKind::Custom);
    ShownDialog s{ShownDialog::Input, {}, caption, prompt, value, {}, false};
    // Worked out before TakeText removes the answer. It is true for a scripted cancel as well, and
    // the record keeps the value offered, not the one returned.
    s.answered = !answers.empty() && std::holds_alternative<Text>(answers.front());
    shown.push_back(s);
    return TakeText(value);
}

bool ScriptedDialogs::FileDialog(ShownDialog::Type type, const FileDialogRequest& r, QString& path) {
    ShownDialog s{type, {}, r.caption, {}, {}, r, false};
    s.answered = !answers.empty() && std::holds_alternative<Text>(answers.front());
    shown.push_back(s);
    // A local string, so `path` is untouched when the dialog is refused.
    QString chosen;
    if (!TakeText(chosen)) return false;
    // Only a save goes through AddDefaultExtension; a name to open is returned exactly as
    // scripted.
    path = type == ShownDialog::Save ? AddDefaultExtension(chosen, r.defaultExtension) : chosen;
    return true;
}

bool ScriptedDialogs::OpenFileName(const FileDialogRequest& r, QString& path) {
    return FileDialog(ShownDialog::Open, r, path);
}

bool ScriptedDialogs::SaveFileName(const FileDialogRequest& r, QString& path) {
    return FileDialog(ShownDialog::Save, r, path);
}

bool ScriptedDialogs::ChooseFont(QFont& font) {
    shown.push_back(ShownDialog{ShownDialog::Font, {}, {}, {}, font.family(), {}, false});
    if (answers.empty() || !std::holds_alternative<QFont>(answers.front())) {
        // A Text in this place is a cancel whatever its `ok` says. It is removed so that the next
        // dialog meets its own answer, and the record stays marked as unanswered.
        if (!answers.empty() && std::holds_alternative<Text>(answers.front())) answers.pop_front();
        return false;
    }
    font = std::get<QFont>(answers.front());
    answers.pop_front();
    // Still the record added at the top, as nothing has been pushed since.
    shown.back().answered = true;
    return true;
}

bool ScriptedDialogs::ChooseColor(QColor& color) {
    shown.push_back(ShownDialog{ShownDialog::Color, {}, {}, {}, color.name(), {}, false});
    if (answers.empty() || !std::holds_alternative<QColor>(answers.front())) {
        // As for fonts, a Text means cancel and is used up.
        if (!answers.empty() && std::holds_alternative<Text>(answers.front())) answers.pop_front();
        return false;
    }
    color = std::get<QColor>(answers.front());
    answers.pop_front();
    shown.back().answered = true;
    return true;
}

bool ScriptedDialogs::ChooseFolder(const QString& caption, QString& folder) {
    ShownDialog s{ShownDialog::Folder, {}, caption, {}, folder, {}, false};
    s.answered = !answers.empty() && std::holds_alternative<Text>(answers.front());
    shown.push_back(s);
    return TakeText(folder);
}

bool ScriptedDialogs::PrinterDialog(ShownDialog::Type type, QPrinter& printer, const FileDialogRequest& offered) {
    shown.push_back(ShownDialog{type, {}, {}, {}, {}, offered, false});
    if (answers.empty() || !std::holds_alternative<PrinterChoice>(answers.front())) {
        if (!answers.empty() && std::holds_alternative<Text>(answers.front())) answers.pop_front();
        return false;
    }
    PrinterChoice c = std::get<PrinterChoice>(answers.front());
    // The answer is removed and marked before `choose` runs, so the callback finds the queue and
    // the records up to date.
    answers.pop_front();
    shown.back().answered = true;
    // Without a callback the printer is accepted unchanged.
    if (c.choose) c.choose(printer);
    return true;
}

bool ScriptedDialogs::ChoosePrinter(QPrinter& printer, const QString& pdfFileName) {
    FileDialogRequest offered;
    // Carried in the request, so the record shows which PDF name was offered.
    offered.fileName = pdfFileName;
    return PrinterDialog(ShownDialog::Print, printer, offered);
}

bool ScriptedDialogs::PrinterSetup(QPrinter& printer) { return PrinterDialog(ShownDialog::PrintSetup, printer); }

namespace {
// Ignores the amounts and only counts calls. A cancelAt_ of 3 gives true, true, false; 0 never
// cancels.
class ScriptedProgress final : public ProgressWindow {
public:
    ScriptedProgress(int cancelAt, int& steps) : cancelAt_(cancelAt), steps_(steps) {}
    bool Step(std::uint64_t, std::uint64_t) override {
        ++steps_;
        return cancelAt_ == 0 || steps_ < cancelAt_;
    }

private:
    int cancelAt_;
    // Refers to an element of progressSteps, so the count outlives the window; that element must
    // stay in place while the window exists.
    int& steps_;
};
} // namespace

std::unique_ptr<ProgressWindow> ScriptedDialogs::ShowProgress(const QString& what) {
    shown.push_back(ShownDialog{ShownDialog::Progress, {}, {}, what, {}, {}, true});
    progressSteps.push_back(0);
    // The cancel step is copied now; changing it later affects only windows shown afterwards.
    return std::make_unique<ScriptedProgress>(cancelProgressAtStep, progressSteps.back());
}

} // namespace bq

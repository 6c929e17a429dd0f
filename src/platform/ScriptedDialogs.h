#pragma once
// Dialogs for headless tests: every request is recorded, every answer comes
// from a queue filled by the test. An unexpected dialog is recorded and answered
// with Cancel, so a test sees it in `shown` instead of hanging.
#include "platform/Dialogs.h"

#include <deque>
#include <functional>
#include <variant>
#include <vector>

namespace bq {

struct ShownDialog {
    enum Type { Message, Input, Open, Save, Font, Color, Folder, Print, PrintSetup, Progress } type;
    MessageRequest message;    // Message
    QString caption, prompt;   // Input (caption, prompt), file and folder dialogs (caption), Progress (prompt)
    QString value;             // Input: the initial value
    FileDialogRequest file;    // Open, Save; Print: fileName is the file offered for printing to a file
    bool answered = false;     // false when the queue had nothing for it
};

class ScriptedDialogs final : public Dialogs {
public:
    // Answers, taken in order by whatever dialog comes next.
    void AnswerButton(int button) { answers.push_back(button); }
    void AnswerInput(const QString& text) { answers.push_back(Text{text, true}); }
    void AnswerPath(const QString& path) { answers.push_back(Text{path, true}); }
    void AnswerCancel() { answers.push_back(Text{QString(), false}); }
    void AnswerFont(const QFont& f) { answers.push_back(f); }
    void AnswerColor(const QColor& c) { answers.push_back(c); }
    // Confirms the next print or printer setup dialog after `choose` has set the
    // printer up as the user would (output file, copies...); AnswerCancel cancels it.
    void AnswerPrinter(std::function<void(QPrinter&)> choose) { answers.push_back(PrinterChoice{std::move(choose)}); }

    // Progress windows are not questions and take nothing from the queue: they
    // run to the end unless told to press "Отмена" at a step (counted from 1 in
    // each window; 0 never does). The steps each window took are counted.
    int cancelProgressAtStep = 0;
    std::deque<int> progressSteps; // a deque: each window counts into its own entry

    std::vector<ShownDialog> shown;
    bool QueueEmpty() const { return answers.empty(); }
    // Texts of the message boxes shown so far.
    QStringList MessageTexts() const;

    int Message(const MessageRequest& request) override;
    bool InputQuery(const QString& caption, const QString& prompt, QString& value) override;
    bool OpenFileName(const FileDialogRequest& request, QString& path) override;
    bool SaveFileName(const FileDialogRequest& request, QString& path) override;
    bool ChooseFont(QFont& font) override;
    bool ChooseColor(QColor& color) override;
    bool ChooseFolder(const QString& caption, QString& folder) override;
    bool ChoosePrinter(QPrinter& printer, const QString& pdfFileName) override;
    bool PrinterSetup(QPrinter& printer) override;
    std::unique_ptr<ProgressWindow> ShowProgress(const QString& what) override;

private:
    struct Text {
        QString text;
        bool ok;
    };
    struct PrinterChoice {
        std::function<void(QPrinter&)> choose;
    };
    using Answer = std::variant<int, Text, QFont, QColor, PrinterChoice>;
    std::deque<Answer> answers;
    bool TakeText(QString& out);
    bool FileDialog(ShownDialog::Type type, const FileDialogRequest& r, QString& path);
    bool PrinterDialog(ShownDialog::Type type, QPrinter& printer, const FileDialogRequest& offered = {});
};

} // namespace bq

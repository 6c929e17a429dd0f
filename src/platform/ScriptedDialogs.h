#pragma once
// Dialogs for headless tests: every request is recorded, every answer comes
// from a queue filled by the test. An unexpected dialog is recorded and answered
// with Cancel, so a test sees it in `shown` instead of hanging.
#include "platform/Dialogs.h"

#include <deque>
#include <variant>
#include <vector>

namespace bq {

struct ShownDialog {
    enum Type { Message, Input, Open, Save, Font, Color } type;
    MessageRequest message;    // Message
    QString caption, prompt;   // Input (caption, prompt), file dialogs (caption)
    QString value;             // Input: the initial value
    FileDialogRequest file;    // Open, Save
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

private:
    struct Text {
        QString text;
        bool ok;
    };
    using Answer = std::variant<int, Text, QFont, QColor>;
    std::deque<Answer> answers;
    bool TakeText(QString& out);
    bool FileDialog(ShownDialog::Type type, const FileDialogRequest& r, QString& path);
};

} // namespace bq

#pragma once
// "Проверка орфографии": walks the misspelt words of the document one by one,
// from the caret's line to the end and then from the start up to it. For each it
// shows the word in its line and the dictionary's suggestions; the buttons
// replace it (here, or here and wherever it comes again), skip it (here, or for
// the rest of the session) or add it to the user's dictionary. The search runs a
// slice at a time with its progress shown, so a long document never stops the
// window from answering.
#include "app/Form.h"

#include <QHash>
#include <QTimer>
#include <cstdint>

class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace bq {

class SpellService;
class TextEditor;

class TSpellCheckForm : public TForm {
    Q_OBJECT
public:
    TSpellCheckForm(SpellService& service, QWidget* parent = nullptr);

    // Starts a check of `editor` at its caret's line.
    void Start(TextEditor* editor);
    // Runs the search to the next word (or the end) at once (tests).
    void FinishSearch();
    bool Searching() const { return timer_.isActive(); }

    QLabel* WordLabel = nullptr;      // the line with the word in bold
    QLineEdit* ReplaceEdit = nullptr; // "Заменить на:"
    QListWidget* SuggestList = nullptr;
    QPushButton* ReplaceBtn = nullptr;
    QPushButton* ReplaceAllBtn = nullptr;
    QPushButton* SkipBtn = nullptr;
    QPushButton* SkipAllBtn = nullptr;
    QPushButton* AddBtn = nullptr;
    QPushButton* CloseBtn = nullptr;
    QProgressBar* Progress = nullptr;
    QLabel* StatusLabel = nullptr;

public slots:
    void ReplaceBtnClick();
    void ReplaceAllBtnClick();
    void SkipBtnClick();
    void SkipAllBtnClick();
    void AddBtnClick();

protected:
    void hideEvent(QHideEvent* e) override;

private:
    void Search(); // one slice
    void Found();
    void Finished();
    void EnableButtons(bool on);
    // The word found is still where it was (the text may have been edited since).
    bool StillThere() const;
    void ReplaceFound(const QString& text);

    SpellService& service_;
    TextEditor* ed_ = nullptr;
    QTimer timer_;
    int startLine_ = 0;
    bool wrapped_ = false;
    int line_ = 0, column_ = 0; // where the search goes on
    // The word found: its line, column and length in characters, and its text.
    int foundLine_ = -1, foundColumn_ = 0, foundLength_ = 0;
    int foundUtf16_ = 0; // the column in the units of QString
    QString found_;
    std::int64_t linesDone_ = 0;
    QHash<QString, QString> replaceAll_;
};

} // namespace bq

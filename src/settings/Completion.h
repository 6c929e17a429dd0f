#pragma once
// The completion popup of the main editor (`AutoInsert`): Ctrl+Space, or half a
// second after a full stop is typed, shows the entries of ItemList that match the
// word before the caret; choosing one puts the InsertList entry of the same index
// in place of that word. The popup is a QScintilla user list.
#include <QObject>
#include <QStringList>
#include <vector>

class QTimer;

namespace bq {

class TextEditor;

class TCompletionProposal : public QObject {
    Q_OBJECT
public:
    explicit TCompletionProposal(QObject* parent);

    QStringList ItemList;   // shown (may carry formatting markup)
    QStringList InsertList; // inserted, same index

    // Attaches the popup to an editor; nullptr detaches it.
    void SetEditor(TextEditor* editor);
    TextEditor* Editor() const { return editor_; }

    // Shows the popup for the word before the caret; false when nothing matches.
    bool Execute();
    bool Active() const;
    // The rows of the open popup, as shown.
    QStringList ShownItems() const;

    // An entry as the popup shows it: the formatting markup ("\style{+B}",
    // "\color{clNavy}", "\column{}") left out.
    static QString DisplayText(const QString& item);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void OnCharAdded(int ch);
    void OnChosen(int id, const QString& text);
    QString WordBeforeCaret() const;
    QString InsertTextOf(int index) const;

    TextEditor* editor_ = nullptr;
    QTimer* dotTimer_ = nullptr;
    std::vector<int> shown_; // indices of the open popup's rows
    QStringList shownTexts_;
    QList<QMetaObject::Connection> links_;
};

TCompletionProposal* CompletionProposal(); // `AutoInsert` on the main window

} // namespace bq

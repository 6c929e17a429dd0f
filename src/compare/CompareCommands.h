#pragma once
// The split view ("Вид" -> "Сплит") and the two compare commands of the
// special submenu. In the normal split the second pane is a second view of the
// document, kept in step with the main editor edit by edit (each taken over
// when it is done, from the notice the widget sends before it); in the compare
// split it holds a text of its own, which the compare commands measure against
// the document.
#include "core/compare/CompareMessages.h"

#include "app/TextEditor.h"

#include <QObject>
#include <optional>

namespace bq {

class CommandHost;

// A caret remembered as line and column (characters), both from 0.
using CaretPlace = TextEditor::CaretPlace;

class CompareCommands : public QObject {
    Q_OBJECT
public:
    explicit CompareCommands(CommandHost& host);

    // The mode the two radio items of the split submenu select.
    SplitMode Mode() const;
    // The caret each pane had when it last lost the focus.
    CaretPlace SavedMainCaret() const { return mainCaret_; }
    CaretPlace SavedSecondCaret() const { return secondCaret_; }
    // The run measure counts L1 * L2 cells; beyond this many it shows progress
    // and can be cancelled.
    void SetProgressCells(std::uint64_t cells) { progressCells_ = cells; }
    // The phrase measure shows progress beyond this many characters.
    void SetProgressChars(std::uint64_t chars) { phraseQuietChars_ = chars; }

public slots:
    void SplitBtnClick();
    void SplitBtnCClick();
    void CompBtn1Click();
    void CompBtn2Click();
    // A recorded edit (typing, a selection write, undo) in one pane; the edit
    // itself is in lastEdit_.
    void RichEdit1Change();
    void CompTextChange();
    // A pane lost the focus.
    void RichEdit1Exit();
    void CompTextExit();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void ShowSecondPane(bool on);
    void TakeOverLook();
    void Tell(const std::string& message);
    // Takes lastEdit_ of `from` (announced, not yet made) over to `to`, after
    // the whole text when the panes may differ (first edit after the split, a
    // whole-text command). A deletion is repeated at once, an insertion once its
    // text is there (CompleteMirror).
    void Mirror(TextEditor* from, TextEditor* to);
    // Repeats the insertion still pending, reading the text it put in.
    void CompleteMirror();
    friend void InstallCompareCommands(CommandHost& host);

    struct Edit {
        int pos = 0, type = 0, length = 0;
        const char* text = nullptr;
    };
    Edit lastEdit_;
    struct PendingEdit {
        TextEditor* from;
        TextEditor* to;
        int pos, type, length;
        unsigned long long fromCount; // the source's change count with the edit
    };
    std::optional<PendingEdit> pending_;
    CommandHost& host_;
    // The change counts of both panes when they were last known equal.
    unsigned long long mainInStep_ = ~0ULL, secondInStep_ = ~0ULL;
    CaretPlace mainCaret_, secondCaret_;
    std::uint64_t progressCells_ = kRunMatchQuietCells;
    std::uint64_t phraseQuietChars_ = kPhraseQuietChars;
};

void InstallCompareCommands(CommandHost& host);

} // namespace bq

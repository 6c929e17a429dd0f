#pragma once
// The split view ("Вид" -> "Сплит") and the two compare commands of the
// special submenu. In the normal split the second pane is a second view of the
// document, which the editor keeps in step with the main pane edit by edit; in
// the compare split it holds a text of its own, which the compare commands
// measure against the document.
#include "core/compare/CompareMessages.h"

#include "app/TextEditor.h"

#include <QObject>

namespace bq {

class CommandHost;

class CompareCommands : public QObject {
    Q_OBJECT
public:
    explicit CompareCommands(CommandHost& host);

    // The mode the two radio items of the split submenu select.
    SplitMode Mode() const;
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

private:
    void ShowSecondPane(bool on);
    void TakeOverLook();
    void Tell(const std::string& message);
    CommandHost& host_;
    std::uint64_t progressCells_ = kRunMatchQuietCells;
    std::uint64_t phraseQuietChars_ = kPhraseQuietChars;
};

void InstallCompareCommands(CommandHost& host);

} // namespace bq

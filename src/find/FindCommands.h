#pragma once
// The Search menu: "Найти", "Найти далее", "Заменить" and the two go-to
// commands. The last search lives here for the whole run; it always searches the
// document's own pane, whichever pane has the focus.
#include "core/find/SearchOptions.h"

#include <QObject>

namespace bq {

class CommandHost;

class FindCommands : public QObject {
    Q_OBJECT
public:
    explicit FindCommands(CommandHost& host);
    const SearchState& LastSearch() const { return last_; }

public slots:
    void FindClick();
    void FindNextBtnClick();
    void ReplaceClick();
    // One search, replacement or replace-all with the replace window's fields.
    void doReplace(bool Replace, bool All);
    void ToStrMnuClick();
    void ToCharMnuClick();

private:
    // Runs `search` on the document's pane: the number of matches acted on, or -1
    // when the replacement was refused (and said so).
    long Execute(const SearchState& search);
    void ReportNotFound(const std::string& text);
    // The word at the caret of the document's pane, for the windows' search boxes.
    QString WordAtCaret() const;

    CommandHost& host_;
    SearchState last_;
};

void InstallFindCommands(CommandHost& host);

} // namespace bq

#pragma once
// The "Вст&авка" menu's ready-made texts: the date and time, the special
// characters, the smileys and a quotation, each put at the main editor's caret.
#include <QObject>
#include <string>

namespace bq {

class CommandHost;

class TInsertionCommands : public QObject {
    Q_OBJECT
public:
    explicit TInsertionCommands(CommandHost& host);

public slots:
    void DateTimeClick();
    void N79Click(); // a quotation

public:
    // The special characters and smileys: the item's text at the caret.
    void Insert(const std::string& text);

private:
    CommandHost& host_;
};

// Connects the date, the special characters, the smileys and the quotation.
void InstallInsertionCommands(CommandHost& host);

} // namespace bq

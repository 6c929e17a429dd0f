#pragma once
// The number commands of the Text menu: "Число в слово", the three money
// amounts of "Число в валюту" and "Число в фоpмат США". Each reads the
// selection, lets the core write the words and puts them back as one undoable step.
#include <QLocale>
#include <QObject>
#include <string>

namespace bq {

class CommandHost;
struct CurrencyForms;

class NumberCommands : public QObject {
    Q_OBJECT
public:
    explicit NumberCommands(CommandHost& host);

public slots:
    void IntWordClick();
    void N19Click();
    void N39Click();
    void eur1Click();
    void p1Click();

private:
    void AmountClick(const CurrencyForms& currency);
    CommandHost& host_;
};

void InstallNumberCommands(CommandHost& host);

} // namespace bq

#pragma once
// "Посчитать формулу" in the special submenu of the Service menu.
#include <QObject>

namespace bq {

class CommandHost;

class FormulaCommands : public QObject {
    Q_OBJECT
public:
    explicit FormulaCommands(CommandHost& host);

public slots:
    // Shows the formula window non-modally; its fields keep their last contents.
    void N96Click();
};

void InstallFormulaCommands(CommandHost& host);

} // namespace bq

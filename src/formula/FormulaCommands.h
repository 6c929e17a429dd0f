#pragma once
// "Посчитать формулу" in the special submenu of the Service menu.
#include <QObject>

namespace bq {

class TMainForm;

class FormulaCommands : public QObject {
    Q_OBJECT
public:
    explicit FormulaCommands(TMainForm* form);

public slots:
    // Shows the formula window non-modally; its fields keep their last contents.
    void N96Click();
};

void InstallFormulaCommands(TMainForm* form);

} // namespace bq

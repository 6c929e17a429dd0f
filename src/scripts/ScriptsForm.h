#pragma once
// The scripts window ("Настроить" of the "Масро-скрипт" menu): the .js files of
// the Scripts folder, the one F9 runs shown in bold; buttons to make one current,
// add a script file, remove one, open one in the editor, and run it once.
#include "app/Form.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace bq {

class CommandHost;
class ScriptCommands;

class ScriptsForm : public TForm {
    Q_OBJECT
public:
    ScriptsForm(CommandHost& host, ScriptCommands& commands, QWidget* parent);

    // Fills the list from the folder and shows the window.
    void ShowScripts();
    void FillList();

    QListWidget* ScriptList = nullptr;
    QLabel* CurrentLabel = nullptr;
    QPushButton* ChooseBtn = nullptr;
    QPushButton* AddBtn = nullptr;
    QPushButton* RemoveBtn = nullptr;
    QPushButton* EditBtn = nullptr;
    QPushButton* RunBtn = nullptr;
    QPushButton* MacrosBtn = nullptr;
    QPushButton* CloseBtn = nullptr;

    void ChooseBtnClick(); // the selected script becomes the one F9 runs
    void AddBtnClick();    // a .js file copied into the folder
    void RemoveBtnClick(); // the selected script deleted, after asking
    void EditBtnClick();   // the selected script opened as the document
    void RunBtnClick();    // the selected script run once over the document
    void MacrosBtnClick(); // the options window's macros page

private:
    QString Selected() const; // the selected file name; empty when none
    CommandHost& host_;
    ScriptCommands& commands_;
};

} // namespace bq

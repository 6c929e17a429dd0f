#pragma once
// The settings' part of the main window: the options command, the auto-correct
// and auto-replace commands, the replacement lists and the completion popup, and
// the main window's own store, restored at its first show and written when it closes.
#include <QObject>

namespace bq {

class TMainForm;

class SettingsCommands : public QObject {
    Q_OBJECT
public:
    explicit SettingsCommands(TMainForm* form);

public slots:
    void OptionsMnuClick(); // "Настройки" (F5) and the toolbar button
    void N87Click();        // "Автокорректировка"
    void AutoRepBtnClick(); // "Автозамена"

    // The main window's show steps and closing steps of the settings.
    void MainFormFirstShow();
    void MainFormClose();

private:
    TMainForm* form_;
};

// Creates the components on the main window and connects the commands.
void InstallSettingsCommands(TMainForm* form);

} // namespace bq

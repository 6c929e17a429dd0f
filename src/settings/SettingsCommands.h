#pragma once
// The settings' part of the main window: the options command, the auto-correct
// and auto-replace commands, the replacement lists and the completion popup, and
// the main window's own store, restored at its first show and written when it closes.
#include <QObject>

namespace bq {

class CommandHost;

class SettingsCommands : public QObject {
    Q_OBJECT
public:
    explicit SettingsCommands(CommandHost& host);

public slots:
    void OptionsMnuClick(); // "Настройки" (F5) and the toolbar button
    void N87Click();        // "Автокорректировка"
    void AutoRepBtnClick(); // "Автозамена"

    // The main window's show steps and closing steps of the settings.
    void MainFormFirstShow();
    void MainFormClose();

private:
    CommandHost& host_;
};

// Creates the components on the main window and connects the commands.
void InstallSettingsCommands(CommandHost& host);

} // namespace bq

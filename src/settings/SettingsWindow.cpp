// What other subsystems may ask of the options window (SettingsWindow.h).
#include "settings/SettingsWindow.h"

#include "settings/OptionsForm.h"

namespace bq {

// Does nothing while there is no options window.
void ShowOptionsPage(OptionsPage page) {
    if (!OptionsForm) return;
    switch (page) {
    case OptionsPage::Editor: OptionsForm->ShowOnPage(TOptionsForm::EditorPage); break;
    case OptionsPage::Plugins: OptionsForm->ShowOnPage(TOptionsForm::PluginsPage); break;
    case OptionsPage::Programs: OptionsForm->ShowOnPage(TOptionsForm::ProgramsPage); break;
    }
}

// The window itself holds the updater, so a call made before the window exists has no effect and
// must be repeated once it does.
void SetPluginsMenuUpdater(std::function<void()> update) {
    if (OptionsForm) OptionsForm->updatePluginsMenu = std::move(update);
}

} // namespace bq

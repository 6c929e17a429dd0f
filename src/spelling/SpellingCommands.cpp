/*
 * Creates one SpellService and shares it between the two panes and the check window, so a word
 * skipped or added in one place counts in all. The globals are QPointers and turn null when Qt
 * deletes their objects.
 */
#include "spelling/SpellingCommands.h"

#include "app/CommandHost.h"
#include "app/TextEditor.h"
#include "platform/Dialogs.h"
#include "settings/SpellingOptions.h"
#include "spelling/PaneSpelling.h"
#include "spelling/SpellCheckForm.h"
#include "spelling/SpellService.h"

#include <QMainWindow>
#include <QPointer>

namespace bq {

namespace {

QPointer<SpellService> gService;
QPointer<PaneSpelling> gPanes[2];
QPointer<TSpellCheckForm> gForm;

} // namespace

SpellService* TheSpellService() { return gService; }
PaneSpelling* SpellingOf(int pane) { return pane == 0 || pane == 1 ? gPanes[pane].data() : nullptr; }
TSpellCheckForm* SpellCheckWindow() { return gForm; }

void InstallSpellingCommands(CommandHost& host) {
    auto* service = new SpellService(host.Window());
    gService = service;
    gPanes[0] = new PaneSpelling(host.Editor(), *service, service);
    gPanes[1] = new PaneSpelling(host.SecondPane(), *service, service);
    gForm = nullptr;
    // The applier may be called after the service is gone or replaced; comparing with gService
    // keeps it from using a dead pointer.
    SetSpellingApplier([service] { if (gService == service) service->ApplyOptions(); });

    CommandHost* h = &host;
    host.Connect(QStringLiteral("SpellCheckMnu"), service, [h, service] {
        if (!service->Get()) {
            dialogs().Information(SpellService::NoDictionaryText());
            return;
        }
        // The focus is read before the form is activated and takes it; the main editor is the
        // fallback.
        TextEditor* pane = h->SecondPane()->hasFocus() ? h->SecondPane() : h->Editor();
        if (!gForm) gForm = new TSpellCheckForm(*service, h->Window());
        gForm->Start(pane);
    });
}

} // namespace bq

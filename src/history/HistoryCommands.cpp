/*
 * Keeps the recent-files and favorites menus in step with their list files. An opened document
 * goes through AddToHistory into the history file, and FillMenu then rebuilds the menu from that
 * file; clearing the history takes the same route. Favorites are added by N92Click or stored by
 * the editor window, and both end in UpdateFavoriteMenu. Choosing a listed path opens it through
 * the document, which feeds the history again. FavoriteForm must exist before
 * InstallHistoryCommands runs, because its signal is connected there.
 */
#include "history/HistoryCommands.h"

#include "app/CommandHost.h"
#include "app/Document.h"
#include "core/history/FavoritesList.h"
#include "core/history/HistoryList.h"
#include "core/history/PathList.h"
#include "history/FavoriteForm.h"
#include "platform/Dialogs.h"
#include "platform/FileNames.h"
#include "platform/ProgramFolder.h"

#include <QAction>
#include <QFile>
#include <QMainWindow>
#include <QMenu>

namespace bq {

namespace {

const char kFavoriteFilter[] = "All Text Files|*.txt;*.rtf;*.doc;*.htm;*.html;*.inf;*.ini;*.cfg;*.!!!;*.lst;"
                               "*.me;*.alg;*.pas;*.bat;*.lng;*.shtm;*.shtml;*.wri;*.nhf";

HistoryList History() {
    return HistoryList(LocalFileName(ProgramFile(QStringLiteral("History.lst"))));
}

std::string FileSystemPath(const QString& path) {
    return LocalFileName(path);
}

// A menu caption shows "&" literally only when doubled.
QString MenuCaption(const std::string& path) {
    return ShownPath(path).replace('&', QStringLiteral("&&"));
}

} // namespace

HistoryCommands::HistoryCommands(CommandHost& host) : QObject(host.Window()), host_(host) {}

// Leaves the first `kept` items alone and replaces the rest. With kept = 1, a menu of one fixed
// item, a separator and three paths loses indices 1 to 4, so the separator goes too and doesn't
// pile up on each refresh.
void HistoryCommands::FillMenu(QMenu* menu, int kept, const std::vector<std::string>& paths) {
    const QList<QAction*> items = menu->actions();
    for (int i = kept; i < items.size(); ++i) {
        menu->removeAction(items[i]);
        // The item may be the one whose click brought us here.
        items[i]->deleteLater();
    }
    // An empty list adds no separator, so the menu ends with its fixed items.
    if (paths.empty()) return;
    menu->addSeparator();
    for (const std::string& path : paths) {
        QAction* item = menu->addAction(MenuCaption(path));
        // The handler needs the plain path: the caption has its "&" doubled and would name another
        // file.
        const QString shown = ShownPath(path);
        connect(item, &QAction::triggered, this, [this, shown] { Guard([&] { OpenListedFile(shown); }); });
    }
}

void HistoryCommands::OpenListedFile(const QString& path) {
    try {
        // Only FileError is turned into the warning below; other exceptions pass on to the Guard
        // in the menu handler.
        host_.Doc().OpenFile(path);
    } catch (const FileError&) {
        dialogs().Warning(
            QStringLiteral("Произошла ошибка при чтении! Возможно вы указали неверное имя файла!"));
    }
}

void HistoryCommands::AddToHistory(const QString& path) {
    // The list is a convenience: a list file that can't be written must not spoil an open.
    History().Add(FileSystemPath(path));
    UpdateHistoryMenu();
}

void HistoryCommands::UpdateHistoryMenu() {
    // One fixed item stays at the top of this menu; the favorites menu keeps two.
    FillMenu(host_.Menu("LastMnu"), 1, History().Entries());
}

void HistoryCommands::ClearMnuClick() {
    History().Clear();
    UpdateHistoryMenu();
}

void HistoryCommands::UpdateFavoriteMenu() {
    FillMenu(host_.Menu("FavoriteMnu"), 2, FavoritesList(FavoritesFile()).MenuEntries());
}

void HistoryCommands::N92Click() {
    FileDialogRequest request;
    request.filter = QString::fromUtf8(kFavoriteFilter);
    QString chosen;
    if (!dialogs().OpenFileName(request, chosen) || chosen.isEmpty()) return;
    // Made absolute so that the stored entry doesn't depend on the current folder.
    const std::string path = AbsolutePath(FileSystemPath(chosen));
    const FavoritesList favorites(FavoritesFile());
    const IoResult menu = favorites.AddToMenu(path);
    // Runs before the results are checked, so the menu shows what the file holds even if one of
    // the two writes fails.
    UpdateFavoriteMenu();
    // The editor's own list gets the file too, so the editor's next OK keeps it.
    FavoritesList::EditorAdd stored = FavoritesList::EditorAdd::Added;
    const IoResult editor = favorites.AddToEditorLines(path, stored);
    if (!menu || !editor) {
        // Reports one error only: the menu's if that write failed, otherwise the editor's.
        dialogs().Error(QStringLiteral("Не удалось записать избранное: ") +
                        QString::fromStdString(menu ? editor.error : menu.error));
        return;
    }
    bool listed = stored == FavoritesList::EditorAdd::AlreadyListed;
    // While the editor is open its unsaved list decides about the warning. A path already in the
    // file but deleted in the window is added there again, without a warning.
    if (FavoriteForm && FavoriteForm->isVisible()) listed = !FavoriteForm->AddPath(path);
    if (listed) dialogs().Warning(QStringLiteral("Этот файл уже занесен в избранное!"));
}

void HistoryCommands::N93Click() {
    // If the editor is already visible, show() doesn't reload it, so edits in progress survive
    // this command.
    FavoriteForm->show();
    FavoriteForm->raise();
    FavoriteForm->activateWindow();
}

void InstallHistoryCommands(CommandHost& host) {
    auto* obj = new HistoryCommands(host);
    host.Connect("ClearMnu", obj, &HistoryCommands::ClearMnuClick);
    host.Connect("N92", obj, &HistoryCommands::N92Click);
    host.Connect("N93", obj, &HistoryCommands::N93Click);
    QObject::connect(&host.Doc(), &Document::Opened, obj, &HistoryCommands::AddToHistory);
    QObject::connect(FavoriteForm, &TFavoriteForm::FavoritesStored, obj,
                     &HistoryCommands::UpdateFavoriteMenu);
    // Both menus are filled once here, since the signals refresh them only after a later change.
    obj->UpdateHistoryMenu();
    obj->UpdateFavoriteMenu();
}

} // namespace bq

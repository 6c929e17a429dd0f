#pragma once
// The recent-files submenu ("Открыть недавние") and the favorites submenu
// ("Избранное") of the File menu. Both lists live in files of the program
// folder and are read again for every change; the menus show them as they are.
#include <QObject>
#include <QString>
#include <string>
#include <vector>

class QMenu;

namespace bq {

class CommandHost;

class HistoryCommands : public QObject {
    Q_OBJECT
public:
    explicit HistoryCommands(CommandHost& host);

public slots:
    // Every file opened as the document goes to the top of the recent files.
    void AddToHistory(const QString& path);
    void UpdateHistoryMenu();
    void ClearMnuClick();
    void UpdateFavoriteMenu();
    void N92Click();
    void N93Click();

private:
    // Opens a listed file; one that can't be read stays listed.
    void OpenListedFile(const QString& path);
    // Replaces the submenu's items after the first `kept` with the paths.
    void FillMenu(QMenu* menu, int kept, const std::vector<std::string>& paths);

    CommandHost& host_;
};

void InstallHistoryCommands(CommandHost& host);

} // namespace bq

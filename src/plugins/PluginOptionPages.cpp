// The buttons of the options window's plugins and programs pages: what they do
// belongs to the plugins subsystem, which knows plugins and programs.
#include "platform/Codec.h"
#include "core/extensions/ExtensionLists.h"
#include "platform/Dialogs.h"
#include "platform/FileNames.h"
#include "platform/ProgramFolder.h"
#include "plugins/PluginCommands.h"
#include "plugins/ProgramCommands.h"
#include "settings/ConfigFiles.h"
#include "settings/OptionsForm.h"

#include <QFile>
#include <QTreeWidget>

namespace bq {

namespace {
QString SelectedFile(const QTreeWidget* list) {
    const QTreeWidgetItem* row = list->currentItem();
    return row && row->isSelected() ? row->text(0) : QString();
}
} // namespace

void TOptionsForm::AddPluginBtnClick() {
    FileDialogRequest req{QStringLiteral("Добавить плагин"), QStringLiteral("Динамические библиотеки (*.so)|*.so"),
                          QString(), ProgramFile(QStringLiteral("Plugins")), QString()};
    QString path;
    if (!dialogs().OpenFileName(req, path)) return;
    const PluginProbe probe = ThePluginHost().Probe(LocalFileName(path));
    if (!probe.isPlugin) {
        dialogs().Warning(QString::fromUtf8(kNotAPluginMessage));
        return;
    }
    std::vector<NamedFile> rows = PluginRows();
    rows.push_back({path, ToQt(probe.caption)});
    SetPluginRows(rows);
}

void TOptionsForm::AboutPluginBtnClick() {
    const QString path = SelectedFile(Plugins);
    if (path.isEmpty()) {
        dialogs().Warning(QString::fromUtf8(kNoPluginSelectedMessage));
        return;
    }
    // A row of the shipped list names its plugin relative to the program folder, as the menu reads it.
    const std::string file = ResolveRegisteredPath(LocalFileName(ProgramFolder()), LocalFileName(path));
    const PluginResult r = ThePluginHost().AboutPlugin(file,
                                                        UserWait(this, QStringLiteral("Работает плагин...")));
    if (!r.ok) dialogs().Error(QString::fromUtf8(kAboutFailedMessage));
    else if (!r.aboutText.empty())
        dialogs().Ask(BoxKind::Information, QStringLiteral("О плагине"), ToQt(r.aboutText).trimmed(),
                      BoxIcon::Information, Ok);
}

void TOptionsForm::AddProgBtnClick() {
    // Programs on Linux are files with the execute bit, whatever their names.
    FileDialogRequest req{QStringLiteral("Добавить программу"), QStringLiteral("Все файлы (*)|*"), QString(),
                          QString(), QString()};
    QString path;
    if (!dialogs().OpenFileName(req, path)) return;
    std::vector<NamedFile> rows = ProgramRows();
    rows.push_back({path, QString()});
    QString name;
    if (dialogs().InputQuery(QStringLiteral("Добавление программы"), QStringLiteral("Введите имя (не путь!) программы..."),
                             name))
        rows.back().name = name;
    SetProgramRows(rows);
}

void TOptionsForm::RunProgBtnClick() {
    const QString path = SelectedFile(Programs);
    if (path.isEmpty()) return;
    QString why;
    if (!StartRegisteredProgram(path, {}, &why))
        dialogs().Error(QStringLiteral("Не удалось запустить программу \"%1\": %2").arg(path, why));
}

} // namespace bq

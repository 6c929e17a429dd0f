#include "export/ExportCommands.h"
#include "app/Caption.h"

#include "app/CommandHost.h"
#include "app/Document.h"
#include "app/TextEditor.h"
#include "core/export/HtmlExporter.h"
#include "core/export/MailAddress.h"
#include "core/export/RtfExporter.h"
#include "core/formats/FileIO.h"
#include "platform/Dialogs.h"
#include "platform/FileNames.h"
#include "platform/Shell.h"

#include <QFile>
#include <QFileInfo>
#include <QMainWindow>

namespace bq {

namespace {


FileDialogRequest Request(const ExportDialogSetup& d, const QString& folder = {}, const QString& name = {}) {
    return FileDialogRequest{QString::fromStdString(d.title), QString::fromStdString(d.filter),
                             QString::fromStdString(d.defaultExtension), folder, name};
}

} // namespace

ExportCommands::ExportCommands(CommandHost& host) : QObject(host.Window()), host_(host) {}

void ExportCommands::HTML3Click() { ExportFile(1); }
void ExportCommands::RTF1Click() { ExportFile(2); }

void ExportCommands::ExportFile(int Kind) {
    const auto starts = Kind == 1 ? ExportDialogEvent::HtmlExportStarts : ExportDialogEvent::RtfExportStarts;
    // However the export ends, the dialog is left for "Экспорт в другие файлы".
    struct Ends {
        ExportDialogSetup& d;
        ~Ends() { d = NextExportDialog(d, ExportDialogEvent::HtmlRtfExportEnds); }
    } ends{exSaveDialog_};

    for (;;) {
        exSaveDialog_ = NextExportDialog(exSaveDialog_, starts);
        QString path;
        for (;;) {
            if (!dialogs().SaveFileName(Request(exSaveDialog_), path)) return;
            if (!QFileInfo::exists(path)) break;
            const int answer =
                dialogs().Ask(BoxKind::Custom, AppTitle(),
                              QStringLiteral("Файл \"%1\" уже существует! Перезаписать его?").arg(path),
                              BoxIcon::Question, Yes | No | Cancel);
            if (answer == Yes) break;
            if (answer != No) return;
        }
        StyledText styled = host_.Editor()->StyledContents();
        // A font every reader of the page has, at the size the page is laid out for,
        // whatever font the editor shows; the colours stay the editor's, since the
        // page takes the editor's background too.
        styled.fontName = "Courier New";
        styled.fontSize = 10;
        styled.title = ExportTitle(host_.Doc().FileName().toStdString());
        const std::string bytes = Kind == 1 ? ExportHtml(styled) : ExportRtf(styled);
        if (WriteFileAtomic(LocalFileName(path), bytes)) return;
        dialogs().Warning(QStringLiteral("Произошла ошибка при записи! Возможно файл предназначен только для чтения!"));
    }
}

void ExportCommands::ExportBtnClick() {
    exSaveDialog_ = NextExportDialog(exSaveDialog_, ExportDialogEvent::OtherFilesExportStarts);
    const QString last = host_.Doc().ExportFileName();
    const QFileInfo lastInfo(last);
    QString path;
    if (!dialogs().SaveFileName(Request(exSaveDialog_, last.isEmpty() ? QString() : lastInfo.absolutePath(),
                                        last.isEmpty() ? QString() : lastInfo.fileName()),
                                path))
        return;
    // In the document's encoding; a text that does not fit it is refused, not written with '?'.
    const IoResult r = WriteFileAtomic(LocalFileName(path), host_.Doc().EncodedText());
    if (!r)
        throw FileError(QStringLiteral("Cannot create file \"%1\". %2")
                            .arg(path, QString::fromLocal8Bit(r.error.c_str()))
                            .toStdString());
    const QString caption = ExportedCaption(path);
    host_.SetCaption(caption);
    SetAppTitle(caption);
    // The modified flag stays: the document's own file was not written, and
    // closing must still ask before the edits are lost.
    host_.Doc().SetExportFileName(path);
}

void ExportCommands::Email1Click() {
    // The whole text goes into the address; one too long for it is refused, never cut short.
    const auto url = MailtoUrl(host_.Editor()->WholeText());
    const MailStart started = url ? SendMailUrl(QString::fromStdString(*url)) : MailStart::Failed;
    if (started == MailStart::NoMailProgram)
        dialogs().Error(QStringLiteral("Не удалось отправить письмо: в системе не настроена почтовая программа. "
                                       "Выберите почтовую программу по умолчанию в настройках рабочего стола."));
    else if (started == MailStart::Failed)
        dialogs().Error(QStringLiteral("Error sending mail"));
}

void InstallExportCommands(CommandHost& host) {
    auto* obj = new ExportCommands(host);
    obj->setObjectName("ExportCommands");
    host.Connect("HTML3", obj, &ExportCommands::HTML3Click);
    host.Connect("RTF1", obj, &ExportCommands::RTF1Click);
    host.Connect("ExportBtn", obj, &ExportCommands::ExportBtnClick);
    host.Connect("Email1", obj, &ExportCommands::Email1Click);
}

} // namespace bq

#include "zup/ZupCommands.h"

#include "app/CommandHost.h"
#include "app/Document.h"
#include "app/TextEditor.h"
#include "core/zup/Zup.h"
#include "platform/Dialogs.h"
#include "platform/FileNames.h"
#include "zup/SaveZupForm.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>

namespace bq {

namespace {

const char* const kOpenZupFilter = "Zup file (*.zup)|*.zup|All files (*.*)|*.*";
const char* const kUntitledCaption = "Brisquill QV 1.35";

QString CannotOpen(const QString& path, const ZupReadResult& r) {
    return QStringLiteral("Brisquill QV can not open \"%1\"!\n%2").arg(path, QString::fromStdString(r.error));
}

// A file cut short still gives back what could be unpacked, but the user must
// know the text is not all there.
void WarnIfIncomplete(const QString& path, const ZupReadResult& r) {
    if (!r.incomplete()) return;
    dialogs().Warning(QStringLiteral("Сжатый файл \"%1\" неполон: он обрывается раньше конца сжатых данных. "
                                     "Открыта только восстановленная часть текста (%2 байт).")
                          .arg(path)
                          .arg(r.text.size()));
}

} // namespace

ZupCommands::ZupCommands(CommandHost& host) : QObject(host.Window()), host_(host) {}

void ZupCommands::zup1Click() { SaveZupForm->ShowOver(host_.Window()); }

void ZupCommands::N97Click() {
    FileDialogRequest req{QString(), QString::fromUtf8(kOpenZupFilter), QString(), openFolder_, QString()};
    QString path;
    if (!dialogs().OpenFileName(req, path)) return;
    openFolder_ = QFileInfo(path).absolutePath();

    const ZupReadResult r = ReadZup(LocalFileName(path));
    if (!r.usable()) {
        dialogs().Error(CannotOpen(path, r));
        return;
    }
    // The text about to be replaced may hold unsaved changes.
    Document& doc = host_.Doc();
    if (!doc.MayDiscard(QStringLiteral("Brisquill QV"))) return;
    doc.SetModified(false);
    host_.Editor()->LoadDocument(DocumentToEditor(r.text));
    // Untitled, so no later save writes this text over the previous document's file.
    doc.SetFileName(QString());
    host_.SetCaption(QString::fromUtf8(kUntitledCaption));
    WarnIfIncomplete(path, r);
}

void ZupCommands::ReadCommandLineFile(const QString& path, ReadRequest* request) {
    // Only the exact lower-case extension, from the name's last full stop.
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot < 0 || name.mid(dot) != QLatin1String(".zup")) return;
    request->handled = true;
    const ZupReadResult r = ReadZup(LocalFileName(path));
    if (!r.usable()) {
        // The standard error box, as for any command-line file that cannot be read.
        dialogs().Error(CannotOpen(path, r));
        return;
    }
    host_.Editor()->LoadDocument(DocumentToEditor(r.text));
    host_.Doc().SetFileName(QString());
    WarnIfIncomplete(path, r);
}

void InstallZupCommands(CommandHost& host) {
    auto* obj = new ZupCommands(host);
    host.Connect("zup1", obj, &ZupCommands::zup1Click);
    host.Connect("N97", obj, &ZupCommands::N97Click);
    QObject::connect(&host.Doc(), &Document::ReadRequested, obj, &ZupCommands::ReadCommandLineFile);
}

} // namespace bq

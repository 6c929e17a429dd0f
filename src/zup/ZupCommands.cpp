#include "zup/ZupCommands.h"
#include "app/Caption.h"

#include "app/CommandHost.h"
#include "app/Document.h"
#include "app/TextEditor.h"
#include "core/zup/Zup.h"
#include "platform/Dialogs.h"
#include "core/formats/DocumentPieces.h"
#include "platform/FileNames.h"
#include "zup/SaveZupForm.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>

namespace bq {

namespace {

const char* const kOpenZupFilter = "Zup file (*.zup)|*.zup|All files (*.*)|*.*";

// Why a compressed file did not open, in the words of the rest of the window.
QString Reason(ZupStatus status, const std::string& detail) {
    switch (status) {
    case ZupStatus::Ok:
    case ZupStatus::Incomplete: return {};
    case ZupStatus::Empty: return QStringLiteral("Файл пуст: в нём нет сжатых данных.");
    case ZupStatus::NotZlib: return QStringLiteral("Файл не является сжатым документом.");
    case ZupStatus::Damaged: return QStringLiteral("Сжатые данные повреждены.");
    case ZupStatus::TooLarge:
        return QStringLiteral("Распакованный текст больше %1 МБ: такой документ редактор не вместит.")
            .arg(kZupMaxText >> 20);
    case ZupStatus::TooManyLines:
        return QStringLiteral("В распакованном тексте больше %1 строк: столько строк редактор не вместит.")
            .arg(kMostDocumentLines);
    case ZupStatus::ReadError:
        return QStringLiteral("Файл не удалось прочитать (%1).").arg(QString::fromLocal8Bit(detail.c_str()));
    }
    return {};
}

void CannotOpen(const QString& path, const QString& reason) {
    dialogs().Error(QStringLiteral("Brisquill QV can not open \"%1\"!\n%2").arg(path, reason));
}

// A file cut short still gives back what could be unpacked, but the user must
// know the text is not all there.
void WarnIfIncomplete(const QString& path, const ZupReader& r) {
    if (r.Status() != ZupStatus::Incomplete) return;
    dialogs().Warning(QStringLiteral("Сжатый файл \"%1\" неполон: он обрывается раньше конца сжатых данных. "
                                     "Открыта только восстановленная часть текста (%2 байт).")
                          .arg(path)
                          .arg(r.Unpacked()));
}

} // namespace

ZupCommands::ZupCommands(CommandHost& host) : QObject(host.Window()), host_(host) {}

void ZupCommands::zup1Click() { SaveZupForm->ShowOver(host_.Window()); }

void ZupCommands::N97Click() {
    FileDialogRequest req{QString(), QString::fromUtf8(kOpenZupFilter), QString(), openFolder_, QString()};
    QString path;
    if (!dialogs().OpenFileName(req, path)) return;
    openFolder_ = QFileInfo(path).absolutePath();
    Open(path, true);
}

void ZupCommands::Open(const QString& path, bool askFirst) {
    // Only regular files: a FIFO would hang the window, a device would never end.
    if (FileExists(path) && !IsRegularFile(path)) {
        CannotOpen(path, QStringLiteral("Это не обычный файл."));
        return;
    }
    // The text may hold as many lines as the editor can keep, and no more.
    const std::unique_ptr<ZupReader> reader =
        ZupReader::FromFile(LocalFileName(path), ZupLimits{kZupMaxText, kMostDocumentLines});
    // A file that is not a compressed document says so before anything is asked.
    if (!reader->Rewind()) {
        CannotOpen(path, Reason(reader->Status(), reader->Error()));
        return;
    }
    // The text about to be replaced may hold unsaved changes: asked before the
    // unpacking, and the text (with its recovery copy) stays until the new one is in.
    Document& doc = host_.Doc();
    if (askFirst && !doc.MayDiscard(ProgramName())) return;
    std::size_t nuls = 0;
    switch (doc.LoadCp1251(*reader, nuls)) {
    case Document::LoadResult::Loaded: break;
    case Document::LoadResult::Stopped: return;
    case Document::LoadResult::TooManyLines: CannotOpen(path, Reason(ZupStatus::TooManyLines, {})); return;
    case Document::LoadResult::Failed: CannotOpen(path, Reason(reader->Status(), reader->Error())); return;
    case Document::LoadResult::Unicode: return; // not asked for: compressed documents are Windows-1251
    }
    // Untitled, so no later save writes this text over the previous document's file.
    doc.SetFileName(QString());
    doc.SetModified(false);
    host_.SetCaption(ProgramCaption());
    WarnIfIncomplete(path, *reader);
}

void ZupCommands::ReadCommandLineFile(const QString& path, ReadRequest* request) {
    // Only the exact lower-case extension, from the name's last full stop.
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot < 0 || name.mid(dot) != QLatin1String(".zup")) return;
    request->handled = true;
    // Nothing has been typed yet: there is nothing to ask about.
    Open(path, false);
}

void InstallZupCommands(CommandHost& host) {
    auto* obj = new ZupCommands(host);
    host.Connect("zup1", obj, &ZupCommands::zup1Click);
    host.Connect("N97", obj, &ZupCommands::N97Click);
    QObject::connect(&host.Doc(), &Document::ReadRequested, obj, &ZupCommands::ReadCommandLineFile);
}

} // namespace bq

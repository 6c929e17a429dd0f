/*
 * Runs a script in a worker thread while the window thread keeps an event loop going, which is
 * what serves the script's calls to the pane and the boxes. The whole run forms one undo group,
 * taken back if the script fails or is stopped. ReadScriptFile supplies the source and turns each
 * failure into a message.
 */
#include "scripts/ScriptRun.h"

#include "app/TextEditor.h"
#include "core/formats/FileIO.h"
#include "platform/Dialogs.h"
#include "scripts/EditorScriptDocument.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QTimer>
#include <memory>

namespace bq {

ScriptOutcome RunScriptOnEditor(TextEditor* editor, const QString& source, const QString& path) {
    const QString name = QFileInfo(path).fileName();
    EditorScriptDocument pane(editor);
    EditorScriptServices boxes(name);
    // The wrappers and the runner hold references to the objects above, so all of them must
    // outlive the worker.
    HomeThreadDocument doc(pane, editor);
    HomeThreadServices services(boxes, editor);
    ScriptRunner runner(doc, services);

    const bool wasModified = editor->Modified();
    // Compared after the run: if a failed script changed nothing, Undo would take back the user's
    // own last edit.
    const unsigned long long changesBefore = editor->ChangeCount();
    ScriptOutcome outcome;
    {
        const TextEditor::UpdateLock lock(editor);
        editor->BeginUndoGroup();
        std::unique_ptr<QThread> worker(QThread::create([&] { outcome = runner.Run(source, path); }));
        QEventLoop loop;
        QObject::connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);
        // Until the progress window shows, the user's keys and clicks wait; the
        // window then holds them off the main window and takes "Отмена" and Esc.
        std::unique_ptr<ProgressWindow> progress;
        std::uint64_t steps = 0;
        QElapsedTimer clock;
        clock.start();
        QTimer tick;
        tick.setInterval(50);
        QObject::connect(&tick, &QTimer::timeout, [&] {
            if (!progress && clock.elapsed() >= kScriptProgressDelayMs)
                progress = dialogs().ShowProgress(QStringLiteral("Выполняется скрипт %1…").arg(name));
            // Step returning false asks the runner to stop; after that the window is not stepped
            // again. The length of a run is unknown, so the bar goes round from 1 to 99 and back
            // to 0.
            if (progress && !runner.StopRequested() && !progress->Step(++steps % 100, 100)) runner.Stop();
        });
        tick.start();
        worker->start();
        // Keys and clicks are held back, but the worker's queued calls and the timer still get
        // through.
        if (!worker->isFinished()) loop.exec(QEventLoop::ExcludeUserInputEvents);
        // `outcome` is written by the worker and may be read only after this wait.
        worker->wait();
        tick.stop();
        progress.reset();
        // The group has to be closed before the Undo below can take it back as one step.
        editor->EndUndoGroup();
    }
    if (outcome.kind != ScriptOutcome::Kind::Done && editor->ChangeCount() != changesBefore) {
        editor->Undo();
        // The flag is put back to its state before the run, whatever the edits and the undo made
        // of it.
        editor->SetModified(wasModified);
    }
    return outcome;
}

bool ReadScriptFile(const QString& path, QString& source, QString& error) {
    const QFileInfo info(path);
    if (!info.exists()) {
        error = QStringLiteral("Скрипт \"%1\" не найден.").arg(path);
        return false;
    }
    // Folders and files over the limit are turned away before anything is read into memory.
    if (!info.isFile() || static_cast<std::uint64_t>(info.size()) > kScriptFileLimit) {
        error = QStringLiteral("\"%1\" — не файл скрипта.").arg(path);
        return false;
    }
    std::string bytes;
    const IoResult r = ReadFileBytes(QFile::encodeName(path).toStdString(), bytes);
    if (!r) {
        error = QStringLiteral("Не удалось прочитать скрипт \"%1\": %2").arg(path, QString::fromLocal8Bit(r.error.c_str()));
        return false;
    }
    source = QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
    return true;
}

} // namespace bq

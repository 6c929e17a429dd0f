#pragma once
// Runs a JavaScript file over a document on Qt's JavaScript engine. The script
// reaches the document through `editor` (the editor interface, ScriptDocument),
// the program's text functions through `bq`, message and input boxes through
// `dialogs`, and files named by the script through `files` (the program's safe
// reader and writer). Nothing else: no processes, no network, no modules.
#include <QString>
#include <atomic>
#include <optional>
#include <string>

class QJSEngine;

namespace bq {

class ScriptDocument;

// What a script may ask of the program around it. The defaults are those of a
// run without windows (brisquill-tool): the boxes and the program folder's macro
// file are not there, and asking for them is a ScriptError.
class ScriptServices {
public:
    virtual ~ScriptServices() = default;
    virtual void Message(const QString& text, const QString& caption);
    // The answer, or nothing when the user cancelled.
    virtual std::optional<QString> Input(const QString& caption, const QString& prompt, const QString& value);
    // The program's macro file applied to Windows-1251 text.
    virtual std::string LocalMacros(const std::string& text);
    // The current date and time for "$now" in macros, in the program's date picture (Windows-1251).
    virtual std::string NowText();
};

struct ScriptOutcome {
    enum class Kind { Done, Failed, Stopped };
    Kind kind = Kind::Done;
    QString file;    // the script's file name, without its folder
    int line = 0;    // the script's line the error came from (0 when unknown)
    QString message; // the error, as the engine or the program tells it
    // "Макросы.js, строка 3: ReferenceError: x is not defined"
    QString Describe() const;
};

// The largest file `files.read` takes and `files.write` writes.
inline constexpr std::size_t kScriptFileLimit = std::size_t{64} << 20;

class ScriptRunner {
public:
    ScriptRunner(ScriptDocument& doc, ScriptServices& services);
    // Runs `source`, read from `path` (for messages, and the folder `files` names
    // are taken relative to). The engine lives in the calling thread for the run.
    ScriptOutcome Run(const QString& source, const QString& path);
    // Stops a run in progress (or the next one at its start); safe from any thread.
    void Stop();
    bool StopRequested() const { return stop_; }

private:
    ScriptDocument& doc_;
    ScriptServices& services_;
    std::atomic<QJSEngine*> engine_{nullptr};
    std::atomic<bool> stop_{false};
};

// The names a script can call ("editor.text", "bq.upper", ...), in table order.
QStringList ScriptFunctionNames();

} // namespace bq

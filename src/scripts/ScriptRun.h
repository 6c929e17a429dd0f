#pragma once
// A macro script run over the editor pane, as "Выполнить" (F9) runs it.
#include "scripts/engine/ScriptHost.h"

#include <QString>

namespace bq {

class TextEditor;

// How long a run goes before its progress window (with "Отмена", Esc too) shows.
inline constexpr int kScriptProgressDelayMs = 700;

// Runs `source` (the script at `path`) over `editor` in a thread of its own, the
// window thread answering its calls. Every change is one undo step; when the
// script fails or is stopped, its changes are taken back and the modified flag
// is as before, so the document is as it was.
ScriptOutcome RunScriptOnEditor(TextEditor* editor, const QString& source, const QString& path);

// The script file's text (UTF-8). False with a message for the user when it is
// missing, not a regular file or larger than kScriptFileLimit.
bool ReadScriptFile(const QString& path, QString& source, QString& error);

} // namespace bq

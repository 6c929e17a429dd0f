#pragma once
// The main window's caption: the program's name and version, with the document's
// file name (not its folder) after it.
#include <QString>

namespace bq {

// "Brisquill QV": the program's name, the title of the save question.
QString ProgramName();
// "Brisquill QV 1.35": an untitled document.
QString ProgramCaption();
// "Brisquill QV 1.35 - name.txt"; the bare program caption when `path` is empty.
QString DocumentCaption(const QString& path);
// "name.html - Brisquill QV 1.35": a document just exported under another name.
QString ExportedCaption(const QString& path);

} // namespace bq

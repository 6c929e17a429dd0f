#pragma once
// The settings' own files next to the program: plain text files of Windows-1251
// lines (word lists, templates, macros, the extension list) and the two numbered
// lists conf/Plugins.ini and conf/Programs.ini.
//
// Every write replaces the file in one piece (the old file survives a failure) and
// creates the file's folder when it is missing. Errors are returned as the texts the
// program shows: "Cannot open file "<path>". <reason>" / "Cannot create file ...".
#include <QString>
#include <QStringList>
#include <vector>

namespace bq {

QString OpenErrorText(const QString& path, const QString& reason);
QString CreateErrorText(const QString& path, const QString& reason);

// Text with its lines joined by "\n" (files may use CR LF, LF or CR).
bool ReadTextFile(const QString& path, QString& text, QString* error);
// Writes the text with CR LF line breaks, exactly as given otherwise.
bool WriteTextFile(const QString& path, const QString& text, QString* error);
// One entry per line; a final line break adds no empty line.
bool ReadTextLines(const QString& path, QStringList& lines, QString* error);
// Every line followed by CR LF.
bool WriteTextLines(const QString& path, const QStringList& lines, QString* error);

// Lines of a file whose text is file names (extensions, paths): kept in the file
// system's own encoding so that any name survives.
bool ReadNameLines(const QString& path, QStringList& lines, QString* error);
bool WriteNameLines(const QString& path, const QStringList& lines, QString* error);

// conf/Plugins.ini and conf/Programs.ini: the file path (file system encoding) and
// the caption (Windows-1251) of each entry, in list order.
struct NamedFile {
    QString file;
    QString name;
    bool operator==(const NamedFile&) const = default;
};
QString PluginsIniPath();
QString ProgramsIniPath();
std::vector<NamedFile> ReadPluginsIni();
std::vector<NamedFile> ReadProgramsIni();
bool WritePluginsIni(const std::vector<NamedFile>& rows, QString* error);
bool WriteProgramsIni(const std::vector<NamedFile>& rows, QString* error);

} // namespace bq

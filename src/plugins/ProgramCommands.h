#pragma once
// The programs submenu of "&Сервис": built once, when the window is first shown,
// from conf/Programs.ini; a click starts the program, with the selected text as
// its arguments when the options say so. Nothing goes through a shell.
#include <QObject>
#include <QString>
#include <string>
#include <vector>

namespace bq {

class CommandHost;

// Starts `path` detached with `arguments` (UTF-8): an executable is run, any other
// file is opened with its default application. False, with the reason, when
// nothing could be started.
bool StartRegisteredProgram(const QString& path, const std::vector<std::string>& arguments, QString* error);

class ProgramCommands : public QObject {
    Q_OBJECT
public:
    explicit ProgramCommands(CommandHost& host);

    void UpdateProgsMenu();
    void RunProg(const QString& path);

public slots:
    void EditProgsClick(); // "Настроить": the options window on its programs page

private:
    CommandHost& host_;
};

void InstallProgramCommands(CommandHost& host);

} // namespace bq

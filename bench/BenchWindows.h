#pragma once
// The program's windows for the benchmarks that drive them: offscreen, with the
// program folder and the settings in a temporary folder, and scripted dialogs.
#include "app/MainForm.h"
#include "app/TextEditor.h"
#include "main/Application.h"
#include "platform/LargePages.h"
#include "platform/ProgramFolder.h"
#include "platform/ScriptedDialogs.h"

#include <QApplication>
#include <QTemporaryDir>
#include <memory>

inline void CreateBenchWindows(const QTemporaryDir& home) {
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toLocal8Bit());
    qputenv("XDG_STATE_HOME", (home.path() + QStringLiteral("/state")).toLocal8Bit());
    bq::SetProgramFolder(home.path());
    bq::SetDialogs(std::make_unique<bq::ScriptedDialogs>());
    bq::CreateWindows({});
}

// The same, then the main window shown with the keyboard focus in its editor,
// as a user starts typing.
inline void ShowBenchWindows(const QTemporaryDir& home) {
    CreateBenchWindows(home);
    bq::MainForm->show();
    bq::MainForm->RichEdit1->setFocus();
    QApplication::processEvents();
}

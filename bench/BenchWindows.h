#pragma once
// The program's windows for the benchmarks that drive them: offscreen, with the
// program folder and the settings in a temporary folder, and scripted dialogs.
#include "main/Application.h"
#include "platform/ProgramFolder.h"
#include "platform/ScriptedDialogs.h"

#include <QTemporaryDir>
#include <memory>

inline void CreateBenchWindows(const QTemporaryDir& home) {
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toLocal8Bit());
    qputenv("XDG_STATE_HOME", (home.path() + QStringLiteral("/state")).toLocal8Bit());
    bq::SetProgramFolder(home.path());
    bq::SetDialogs(std::make_unique<bq::ScriptedDialogs>());
    bq::CreateWindows({});
}

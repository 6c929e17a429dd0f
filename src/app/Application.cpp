/*
 * Starts the program and takes it down again. RunBrisquill reads the options, sets the program
 * folder, has CreateWindows build the windows and then stays in the event loop until the program
 * quits. The folder is set before the windows exist, and the windows are destroyed while the
 * QApplication is still alive, as Qt requires of widgets.
 */
#include "app/Application.h"

#include "app/CommandModules.h"
#include "app/MainForm.h"
#include "app/Recovery.h"
#include "platform/Dialogs.h"
#include "platform/ProgramFolder.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>

namespace bq {

void CreateWindows(const QStringList& arguments, const std::function<void(CommandHost&)>& subscribe) {
    SetAppTitle(QStringLiteral("Brisquill QV"));
    auto* main = new TMainForm();
    CreateSubsystemWindows(*main);
    InstallCommandModules(*main);
    // An empty std::function throws when called, so it is tested first.
    if (subscribe) subscribe(*main);
    // Only now, with every module subscribed to the document, is the file read.
    main->Doc().OpenCommandLineFile(arguments);
}

void DestroyWindows() {
    // The other windows are children of the main window and go with it.
    delete MainForm;
    ForgetSubsystemWindows();
}

int RunBrisquill(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("brisquill"));
    QApplication::setApplicationVersion(QStringLiteral(BRISQUILL_VERSION));
    // An empty name or bare hicolor means that the desktop offers no real icon theme. Any other
    // theme is kept, and Tango serves as its fallback.
    if (QIcon::themeName().isEmpty() || QIcon::themeName() == QLatin1String("hicolor"))
        QIcon::setThemeName(QStringLiteral("Tango"));
    QIcon::setFallbackThemeName(QStringLiteral("Tango"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Brisquill QV text editor"));
    parser.addHelpOption();
    parser.addVersionOption();
    QCommandLineOption home(QStringList{QStringLiteral("home")},
                            QStringLiteral("Program folder (settings, lists, templates)."), QStringLiteral("DIR"));
    parser.addOption(home);
    parser.addPositionalArgument(QStringLiteral("file"), QStringLiteral("File to open."));
    // Ends the process itself after --help, --version or an unknown option, so no window is built
    // in those cases.
    parser.process(app);
    InitProgramFolder(parser.value(home));

    CreateWindows(parser.positionalArguments());
    HandleTerminationSignal();
    MainForm->show();
    const int rc = app.exec();
    DestroyWindows();
    return rc;
}

} // namespace bq

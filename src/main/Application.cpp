#include "main/Application.h"
#include "app/CommandLineFile.h"
#include "app/Caption.h"

#include "main/CommandModules.h"
#include "app/CommandHost.h"
#include "app/Document.h"
#include "app/MainWindow.h"
#include "app/Recovery.h"
#include "platform/Dialogs.h"
#include "platform/FileNames.h"
#include "platform/ProgramFolder.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QMainWindow>
#include <QTimer>
#include <QTranslator>
#include <QWindow>
#include <string_view>
#include <vector>

// The resources live in a static library; naming them here keeps the linker from
// dropping them (Q_INIT_RESOURCE must be called outside any namespace).
static void InitResources() { Q_INIT_RESOURCE(brisquill); }

namespace bq {

namespace {

bool g_commandLinePending = false;

// Reads the command-line file once the window system shows the main window (a
// second at most), after its first paint. A recovery copy taken back at start-up
// in the meantime stays: the file is then not read over it.
void OpenWhenShown(CommandHost& host, const QStringList& arguments) {
    QMainWindow& main = *host.Window();
    if (arguments.isEmpty()) {
        // Nothing to open: the untitled document takes the options' encoding.
        if (!host.Doc().Modified()) host.Doc().OpenCommandLineFile(arguments);
        return;
    }
    g_commandLinePending = true;
    auto* wait = new QTimer(&main);
    wait->setInterval(10);
    QObject::connect(wait, &QTimer::timeout, &main, [&main, &host, wait, arguments, tries = 0]() mutable {
        const QWindow* window = main.windowHandle();
        if ((!window || !window->isExposed()) && ++tries < 100) return;
        wait->stop();
        wait->deleteLater();
        QCoreApplication::processEvents(); // the first paint
        g_commandLinePending = false;
        if (!host.Doc().Modified()) host.Doc().OpenCommandLineFile(arguments);
    });
    wait->start();
}

} // namespace

void CreateWindows(const QStringList& arguments, const std::function<void(CommandHost&)>& subscribe) {
    SetAppTitle(ProgramName());
    CommandHost& main = CreateMainWindow();
    CreateSubsystemWindows(main);
    InstallCommandModules(main);
    if (subscribe) subscribe(main);
    // Only with every module subscribed to the document, and the window on
    // screen, is the file read: a large one with the same progress and "Отмена"
    // as "Открыть" gives it.
    OpenWhenShown(main, arguments);
}

bool CommandLineFilePending() { return g_commandLinePending; }

void DestroyWindows() {
    g_commandLinePending = false;
    // The other windows are children of the main window and go with it.
    DeleteMainWindow();
    ForgetSubsystemWindows();
}

namespace {

// The editor's command line. The options that only print (--help, --version)
// are answered before any window system is touched, so they work without a display.
// Russian where the locale asks for it (LC_ALL, LC_MESSAGES or LANG, the first one
// set), English otherwise: the Russian manual page is written from this help.
bool RussianHelp() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QByteArray v = qgetenv(name);
        if (!v.isEmpty()) return v.startsWith("ru");
    }
    return false;
}

struct CommandLine {
    const bool ru = RussianHelp();
    QCommandLineParser parser;
    QCommandLineOption home{QStringList{QStringLiteral("home")},
                            ru ? QStringLiteral("Папка программы (настройки, списки, шаблоны).")
                               : QStringLiteral("Program folder (settings, lists, templates)."),
                            ru ? QStringLiteral("ПАПКА") : QStringLiteral("DIR")};
    CommandLine() {
        parser.setApplicationDescription(ru ? QStringLiteral("Текстовый редактор Brisquill QV")
                                            : QStringLiteral("Brisquill QV text editor"));
        parser.addHelpOption();
        parser.addVersionOption();
        parser.addOption(home);
        // "--" ends the options, so a file whose name starts with "-" can be opened.
        parser.addPositionalArgument(QStringLiteral("file"), ru ? QStringLiteral("Файл, который открыть.")
                                                                : QStringLiteral("File to open."),
                                     QStringLiteral("[--] [file]"));
    }
};

bool OnlyPrints(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view a(argv[i]);
        if (a == "--") return false;
        if (a == "--help" || a == "-h" || a == "-?" || a == "--help-all" || a == "--version" || a == "-v")
            return true;
    }
    return false;
}

} // namespace

QStringList RawFileArguments(const QStringList& files, int argc, char** argv) {
    QStringList out;
    std::vector<bool> used(static_cast<std::size_t>(argc), false);
    for (const QString& file : files) {
        QString raw = file;
        for (int i = argc - 1; i >= 1; --i) {
            if (used[static_cast<std::size_t>(i)] || QString::fromLocal8Bit(argv[i]) != file) continue;
            used[static_cast<std::size_t>(i)] = true;
            raw = FileNameFromLocal(argv[i]);
            break;
        }
        out << raw;
    }
    return out;
}

namespace {

void SetIdentity() {
    QCoreApplication::setApplicationName(QStringLiteral("brisquill"));
    QCoreApplication::setApplicationVersion(QStringLiteral(BRISQUILL_VERSION));
}

} // namespace

QTranslator* InstallQtTranslations(QCoreApplication& app) {
    // Qt's own dialogs and buttons (open, save, font, colour, Yes/No/Cancel) in Russian.
    auto* qt = new QTranslator(&app);
    if (qt->load(QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(qt);
        return qt;
    }
    delete qt;
    return nullptr;
}

QIcon ApplicationIcon() {
    InitResources();
    QIcon icon;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/%1/brisquill.png").arg(size), QSize(size, size));
    return icon;
}

void SetDesktopIdentity() {
    // Every window without an icon of its own takes the application's.
    QApplication::setWindowIcon(ApplicationIcon());
    // The desktop matches windows to the installed launcher (and its icon) by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral(BRISQUILL_APP_ID));
}

int RunBrisquill(int argc, char** argv) {
    if (OnlyPrints(argc, argv)) {
        QCoreApplication app(argc, argv);
        SetIdentity();
        if (RussianHelp()) InstallQtTranslations(app); // Qt's own lines of the help
        CommandLine line;
        line.parser.process(app); // prints and exits
        return 0;
    }
    QApplication app(argc, argv);
    SetIdentity();
    InstallQtTranslations(app);
    SetDesktopIdentity();
    if (QIcon::themeName().isEmpty() || QIcon::themeName() == QLatin1String("hicolor"))
        QIcon::setThemeName(QStringLiteral("Tango"));
    QIcon::setFallbackThemeName(QStringLiteral("Tango"));

    CommandLine line;
    line.parser.process(app);
    InitProgramFolder(line.parser.value(line.home));

    CreateWindows(RawFileArguments(line.parser.positionalArguments(), argc, argv));
    HandleTerminationSignal();
    ShowMainWindow();
    const int rc = app.exec();
    DestroyWindows();
    return rc;
}

} // namespace bq

#include "app/Application.h"

#include "app/AboutBox.h"
#include "app/CommandModules.h"
#include "app/FavoriteForm.h"
#include "app/FindForm.h"
#include "app/MainForm.h"
#include "app/PreviewForm.h"
#include "app/ReplaceForm.h"
#include "app/SaveZupForm.h"
#include "codepages/CodeForm.h"
#include "codepages/CodingForm.h"
#include "codepages/DecodeForm.h"
#include "formula/FormulForm.h"
#include "platform/Dialogs.h"
#include "platform/ProgramFolder.h"
#include "settings/OptionsForm.h"
#include "textops/TplForm.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>

namespace bq {

void CreateWindows(const QStringList& arguments) {
    SetAppTitle(QStringLiteral("Brisquill QV"));
    auto* main = new TMainForm(arguments);
    AboutBox = new TAboutBox(main);
    CodeForm = new TCodeForm(main);
    DecodeForm = new TDecodeForm(main);
    OptionsForm = new TOptionsForm(main);
    Coding = new TCoding(main);
    TplForm = new TTplForm(main);
    FindForm = new TFindForm(main);
    ReplaceForm = new TReplaceForm(main);
    PreviewForm = new TPreviewForm(main);
    FavoriteForm = new TFavoriteForm(main);
    FormulForm = new TFormulForm(main);
    SaveZupForm = new TSaveZupForm(main);
    InstallCommandModules(main);
}

void DestroyWindows() {
    // The other windows are children of the main window and go with it.
    delete MainForm;
    AboutBox = nullptr;
    CodeForm = nullptr;
    DecodeForm = nullptr;
    OptionsForm = nullptr;
    Coding = nullptr;
    TplForm = nullptr;
    FindForm = nullptr;
    ReplaceForm = nullptr;
    PreviewForm = nullptr;
    FavoriteForm = nullptr;
    FormulForm = nullptr;
    SaveZupForm = nullptr;
}

int RunBrisquill(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("brisquill"));
    QApplication::setApplicationVersion(QStringLiteral(BRISQUILL_VERSION));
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
    parser.process(app);
    InitProgramFolder(parser.value(home));

    CreateWindows(parser.positionalArguments());
    MainForm->show();
    const int rc = app.exec();
    DestroyWindows();
    return rc;
}

} // namespace bq

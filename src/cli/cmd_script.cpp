// brisquill-tool script: a macro script of the editor run over a text, so that
// a script written in the editor works in a pipeline too.
#include "cli/Tool.h"

#include "scripts/engine/ScriptHost.h"
#include "scripts/engine/TextBuffer.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QString>

namespace bq::cli {
namespace {

// The line break the text uses first ("\n" for a text without one).
std::string_view FirstBreak(std::string_view text) {
    const std::size_t at = text.find_first_of("\r\n");
    if (at == std::string_view::npos) return "\n";
    if (text[at] == '\n') return "\n";
    return at + 1 < text.size() && text[at + 1] == '\n' ? "\r\n" : "\r";
}

int RunScript(Context& ctx) {
    const std::string& scriptFile = ctx.Arg(0, "script file (.js)");
    const std::string file = ctx.OptionalFile(1);
    if (scriptFile == "-") throw UsageError("the script must be a file; standard input is the text");
    const std::string source = ctx.ReadBytes(scriptFile);
    const std::string input = ctx.ReadText(file);

    // The engine wants an application object; it needs neither a display nor arguments.
    int argc = 1;
    char name[] = "brisquill-tool";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);

    TextBuffer buffer(input);
    ScriptServices noWindows;
    ScriptRunner runner(buffer, noWindows);
    const ScriptOutcome outcome =
        runner.Run(QString::fromUtf8(source.data(), static_cast<qsizetype>(source.size())),
                   QFileInfo(QString::fromLocal8Bit(scriptFile.c_str())).absoluteFilePath());
    if (outcome.kind != ScriptOutcome::Kind::Done) throw UsageError(outcome.Describe().toStdString());
    // The text goes out with the input's line breaks, and a break after the last
    // line when the input had one (or was empty).
    const bool finalBreak = input.empty() || input.back() == '\n' || input.back() == '\r';
    ctx.WriteText(buffer.Joined(FirstBreak(input), finalBreak));
    return 0;
}

const Registrar kScript({"script", "script FILE.js [FILE]",
                         "runs a macro script of the editor over the text (editor, bq, files; no dialogs)",
                         RunScript});

} // namespace
} // namespace bq::cli

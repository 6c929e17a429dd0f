#include "scripts/engine/ScriptHost.h"

#include "scripts/engine/ScriptCall.h"
#include "scripts/engine/ScriptDocument.h"

#include "core/codec/Cp1251.h"

#include <QFileInfo>
#include <QJSEngine>
#include <QObject>
#include <exception>
#include <memory>

namespace bq {

// ---------------------------------------------------------------- services without windows

void ScriptServices::Message(const QString&, const QString&) {
    throw ScriptError("окна сообщений есть только в редакторе");
}

std::optional<QString> ScriptServices::Input(const QString&, const QString&, const QString&) {
    throw ScriptError("окна ввода есть только в редакторе");
}

std::string ScriptServices::LocalMacros(const std::string&) {
    throw ScriptError("файл макросов программы есть только в редакторе; возьмите bq.applyMacros(текст, макросы)");
}

std::string ScriptServices::NowText() {
    throw ScriptError("$now в макросах есть только в редакторе");
}

QString ScriptOutcome::Describe() const {
    QString where = file;
    if (line > 0) where += QStringLiteral(", строка %1").arg(line);
    return where.isEmpty() ? message : where + QStringLiteral(": ") + message;
}

// ---------------------------------------------------------------- the bridge

// The one object the script's functions call through. The script never sees it:
// the prelude keeps it in a closure and hands out plain functions.
class ScriptBridge : public QObject {
    Q_OBJECT
public:
    ScriptBridge(QJSEngine& engine, ScriptDocument& doc, ScriptServices& services, QString folder)
        : engine_(engine), doc_(doc), services_(services), folder_(std::move(folder)) {}

    Q_INVOKABLE QJSValue call(int index, const QJSValue& args) {
        const std::span<const ScriptFunction> table = ScriptFunctions();
        if (index < 0 || static_cast<std::size_t>(index) >= table.size()) return {};
        ScriptCall c{engine_, args, doc_, services_, folder_, table[static_cast<std::size_t>(index)].name};
        QString error;
        try {
            return table[static_cast<std::size_t>(index)].run(c);
        } catch (const std::bad_alloc&) {
            error = QStringLiteral("не хватает памяти");
        } catch (const std::exception& e) {
            error = QString::fromUtf8(e.what());
        }
        engine_.throwError(QJSValue::GenericError, QStringLiteral("%1: %2").arg(QLatin1String(c.name), error));
        return {};
    }

private:
    QJSEngine& engine_;
    ScriptDocument& doc_;
    ScriptServices& services_;
    QString folder_;
};

namespace {

// Builds the script's objects (editor, bq, dialogs, files) from the table's names.
constexpr const char* kPrelude = R"JS((function (bridge, names) {
    var groups = {};
    names.forEach(function (full, index) {
        var dot = full.indexOf(".");
        var group = full.substring(0, dot), name = full.substring(dot + 1);
        if (!groups[group]) groups[group] = {};
        groups[group][name] = function () {
            return bridge.call(index, Array.prototype.slice.call(arguments));
        };
    });
    Object.keys(groups).forEach(function (g) { Object.freeze(groups[g]); });
    return groups;
}))JS";

const QString kPreludeName = QStringLiteral("brisquill:api");

// The line of the script the error came from: the first frame of the stack
// trace ("function:line:column:file") that lies in the script's own file.
int ScriptLine(const QStringList& trace, const QString& path, const QJSValue& error) {
    for (const QString& frame : trace) {
        const QStringList parts = frame.split(QLatin1Char(':'));
        if (parts.size() < 4) continue;
        const QString file = parts.mid(3).join(QLatin1Char(':'));
        if (file == path || file.endsWith(path)) return parts[1].toInt();
    }
    if (error.isError() && error.property(QStringLiteral("fileName")).toString() != kPreludeName)
        return error.property(QStringLiteral("lineNumber")).toInt();
    return 0;
}

} // namespace

ScriptRunner::ScriptRunner(ScriptDocument& doc, ScriptServices& services) : doc_(doc), services_(services) {}

void ScriptRunner::Stop() {
    stop_ = true;
    if (QJSEngine* e = engine_.load()) e->setInterrupted(true);
}

ScriptOutcome ScriptRunner::Run(const QString& source, const QString& path) {
    ScriptOutcome out;
    out.file = QFileInfo(path).fileName();
    QJSEngine engine;
    // console.log and friends write to the program's own log only.
    engine.installExtensions(QJSEngine::ConsoleExtension);
    ScriptBridge bridge(engine, doc_, services_, QFileInfo(path).absolutePath());
    QJSValue names = engine.newArray();
    const std::span<const ScriptFunction> table = ScriptFunctions();
    for (std::size_t i = 0; i < table.size(); ++i)
        names.setProperty(static_cast<quint32>(i), QString::fromLatin1(table[i].name));
    // The bridge stays ours: the engine must not delete it with its wrapper.
    QJSEngine::setObjectOwnership(&bridge, QJSEngine::CppOwnership);
    const QJSValue groups =
        engine.evaluate(QString::fromLatin1(kPrelude), kPreludeName).call({engine.newQObject(&bridge), names});
    for (const char* g : {"editor", "bq", "dialogs", "files"})
        engine.globalObject().setProperty(QString::fromLatin1(g), groups.property(QString::fromLatin1(g)));

    engine_ = &engine;
    if (stop_) engine.setInterrupted(true);
    QStringList trace;
    const QJSValue result = engine.evaluate(source, path, 1, &trace);
    engine_ = nullptr;

    if (engine.isInterrupted() || stop_) {
        out.kind = ScriptOutcome::Kind::Stopped;
        out.message = QStringLiteral("выполнение остановлено");
        return out;
    }
    if (result.isError() || !trace.isEmpty()) {
        out.kind = ScriptOutcome::Kind::Failed;
        out.line = ScriptLine(trace, path, result);
        out.message = result.toString();
    }
    return out;
}

QStringList ScriptFunctionNames() {
    QStringList r;
    for (const ScriptFunction& f : ScriptFunctions())
        r << QString::fromLatin1(f.name);
    return r;
}

} // namespace bq

#include "ScriptHost.moc"

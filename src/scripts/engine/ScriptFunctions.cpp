// The table of everything a script can call: the editor interface, the text
// functions of the core, the message and input boxes and the file reader and
// writer. One row a name; the host makes the rows into the script's objects.
#include "scripts/engine/ScriptCall.h"
#include "scripts/engine/ScriptDocument.h"
#include "scripts/engine/ScriptHost.h"

#include "core/codec/Cp1251.h"
#include "core/codepages/Converters.h"
#include "core/codepages/Detect.h"
#include "core/codepages/DetectCodePage.h"
#include "core/codepages/Recode.h"
#include "core/codepages/Utf8Check.h"
#include "core/compare/PhraseSimilarity.h"
#include "core/compare/RunSimilarity.h"
#include "core/formats/FileIO.h"
#include "core/formula/Formula.h"
#include "core/html/ColorHex.h"
#include "core/html/HtmlText.h"
#include "core/numwords/AmountWords.h"
#include "core/numwords/NumberWords.h"
#include "core/numwords/NumberWordCommands.h"
#include "core/templates/Macros.h"
#include "core/textops/Base64.h"
#include "core/textops/Case.h"
#include "core/textops/Crypt.h"
#include "core/textops/Layout.h"
#include "core/textops/LineEdits.h"

#include <QDir>
#include <QFileInfo>
#include <QJSEngine>
#include <cmath>
#include <limits>

namespace bq {

// ---------------------------------------------------------------- arguments

int ScriptCall::Count() const { return args.property(QStringLiteral("length")).toInt(); }

bool ScriptCall::Has(int i) const { return i < Count() && !args.property(static_cast<quint32>(i)).isUndefined(); }

QString ScriptCall::String(int i) const {
    if (!Has(i))
        throw ScriptError(QStringLiteral("%1: не хватает аргумента %2").arg(QLatin1String(name)).arg(i + 1).toStdString());
    return args.property(static_cast<quint32>(i)).toString();
}

std::string ScriptCall::Text(int i) const { return ProgramText(String(i)); }

double ScriptCall::Number(int i, double fallback) const {
    if (!Has(i)) return fallback;
    const double v = args.property(static_cast<quint32>(i)).toNumber();
    if (std::isnan(v))
        throw ScriptError(QStringLiteral("%1: аргумент %2 должен быть числом").arg(QLatin1String(name)).arg(i + 1).toStdString());
    return v;
}

int ScriptCall::Int(int i, int fallback) const {
    const double v = Number(i, fallback);
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max() || v != std::floor(v))
        throw ScriptError(QStringLiteral("%1: аргумент %2 должен быть целым числом").arg(QLatin1String(name)).arg(i + 1).toStdString());
    return static_cast<int>(v);
}

QJSValue ScriptCall::Result(std::string_view cp1251) const { return QJSValue(ScriptString(cp1251)); }

namespace {

using TextFn = std::string (*)(std::string_view);

// A function of one text.
template <TextFn F> QJSValue OneText(ScriptCall& c) { return c.Result(F(c.Text(0))); }

std::size_t Offset(ScriptCall& c, int i, double fallback) {
    const double v = c.Number(i, fallback);
    if (v < 0 || v != std::floor(v) || v > 9e15)
        throw ScriptError(QStringLiteral("%1: позиция должна быть целым числом от 0").arg(QLatin1String(c.name)).toStdString());
    return static_cast<std::size_t>(v);
}

// ---------------------------------------------------------------- editor

QJSValue EditorText(ScriptCall& c) { return c.Result(c.doc.Text()); }
QJSValue EditorSetText(ScriptCall& c) {
    c.doc.SetText(c.Text(0));
    return {};
}
QJSValue EditorLineCount(ScriptCall& c) { return QJSValue(c.doc.LineCount()); }
QJSValue EditorLine(ScriptCall& c) { return c.Result(c.doc.Line(c.Int(0, 0))); }
QJSValue EditorSetLine(ScriptCall& c) {
    const int i = c.Int(0, 0);
    c.doc.SetLine(i, c.Text(1));
    return {};
}
QJSValue EditorSelection(ScriptCall& c) { return c.Result(c.doc.Selection()); }
QJSValue EditorReplaceSelection(ScriptCall& c) {
    c.doc.ReplaceSelection(c.Text(0));
    return {};
}
QJSValue EditorCaret(ScriptCall& c) {
    int line = 0, column = 0;
    c.doc.Caret(line, column);
    QJSValue r = c.engine.newObject();
    r.setProperty(QStringLiteral("line"), line);
    r.setProperty(QStringLiteral("column"), column);
    return r;
}
QJSValue EditorSetCaret(ScriptCall& c) {
    c.doc.SetCaret(c.Int(0, 0), c.Int(1, 0));
    return {};
}
QJSValue EditorInsert(ScriptCall& c) {
    c.doc.InsertAtCaret(c.Text(0));
    return {};
}
QJSValue EditorReplace(ScriptCall& c) {
    const std::size_t from = Offset(c, 0, 0), to = Offset(c, 1, 0);
    const std::string text = c.Text(2);
    return QJSValue(c.doc.ReplaceRange(from, to, text));
}
QJSValue EditorSelect(ScriptCall& c) {
    c.doc.Select(Offset(c, 0, 0), Offset(c, 1, 0));
    return {};
}
QJSValue EditorFind(ScriptCall& c) {
    const std::string sought = c.Text(0);
    const std::size_t at = c.doc.Find(sought, Offset(c, 1, 0));
    return QJSValue(at == std::string::npos ? -1.0 : static_cast<double>(at));
}

// ---------------------------------------------------------------- code pages

CodePage PageArg(ScriptCall& c, int i) {
    const QString name = c.String(i);
    if (auto page = ParseCodePage(name.toStdString())) return *page;
    throw ScriptError(QStringLiteral("неизвестная кодировка «%1» (WIN1251, DOS866, KOI8-R, ALT, ISO, MAC)")
                          .arg(name)
                          .toStdString());
}

QJSValue Recode(ScriptCall& c) { return c.Result(RecodePage(c.Text(0), PageArg(c, 1), PageArg(c, 2))); }

QJSValue ConvertWith(ScriptCall& c) {
    const QString name = c.String(1);
    const auto converter = ParseConverter(name.toStdString());
    if (!converter) throw ScriptError(QStringLiteral("неизвестный перекодировщик «%1»").arg(name).toStdString());
    return c.Result(Convert(c.Text(0), *converter));
}

QJSValue ConverterList(ScriptCall& c) {
    const std::vector<std::string> names = ConverterNames();
    QJSValue r = c.engine.newArray(static_cast<uint>(names.size()));
    for (std::size_t i = 0; i < names.size(); ++i)
        r.setProperty(static_cast<quint32>(i), QString::fromStdString(names[i]));
    return r;
}

QJSValue DetectEncoding(ScriptCall& c) {
    const CodePageDetection d = DetectCodePage(c.Text(0));
    QJSValue r = c.engine.newObject();
    r.setProperty(QStringLiteral("page"), QString::fromStdString(DetectionName(d)));
    r.setProperty(QStringLiteral("confidence"), d.confidence);
    return r;
}

// The two older detectors in turn, as the detect command of the code page menu
// and brisquill-tool detect --apply run them.
QJSValue RepairEncoding(ScriptCall& c) {
    std::string text = c.Text(0);
    text = RecodeByRow(std::move(text), GuessRow(text));
    if (auto r = DetectByLetterFrequency(text)) text = std::move(r->text);
    return c.Result(text);
}

// ---------------------------------------------------------------- Base64, key encryption

QJSValue Encrypt(ScriptCall& c) { return c.Result(EncryptText(c.Text(1), c.Text(0))); }
QJSValue Decrypt(ScriptCall& c) { return c.Result(DecryptText(c.Text(1), c.Text(0))); }

// ---------------------------------------------------------------- numbers

QJSValue NumberWords(ScriptCall& c) {
    const NumberCommandResult r = IntWordCommand(c.Text(0));
    if (r.action == NumberCommandResult::Action::ShowError) throw ScriptError(Cp1251ToUtf8(r.text));
    return c.Result(r.text);
}

const CurrencyForms& CurrencyArg(ScriptCall& c, int i) {
    const QString name = c.Has(i) ? c.String(i).toLower() : QStringLiteral("rub");
    if (name == QLatin1String("rub")) return RoubleForms();
    if (name == QLatin1String("usd")) return DollarForms();
    if (name == QLatin1String("eur")) return EuroForms();
    throw ScriptError(QStringLiteral("неизвестная валюта «%1» (rub, usd, eur)").arg(name).toStdString());
}

// A number, or a text with a decimal comma or full stop.
QJSValue AmountWordsOf(ScriptCall& c) {
    const CurrencyForms& forms = CurrencyArg(c, 1);
    const QJSValue a = c.args.property(0);
    double value = 0;
    if (a.isNumber()) {
        value = a.toNumber();
    } else {
        const std::string text = c.Text(0);
        std::optional<double> v = ParseAmount(text, ",");
        if (!v) v = ParseAmount(text, ".");
        if (!v) throw ScriptError(Cp1251ToUtf8(InvalidFloatMessage(text)));
        value = *v;
    }
    try {
        return c.Result(AmountToWords(value, forms));
    } catch (const ConversionError&) {
        throw ScriptError(Cp1251ToUtf8(InvalidFloatMessage(FormatFormulaAnswer(value, "."))));
    }
}

QJSValue Formula(ScriptCall& c) {
    std::unique_ptr<FormulaNode> root = CompileFormula(c.String(0).toStdString());
    const double v = EvaluateFormula(*root, c.Number(1, 0), c.Number(2, 0), c.Number(3, 0));
    ReleaseFormula(root);
    return QJSValue(v);
}

QJSValue Similarity(ScriptCall& c) {
    const std::string a = c.Text(0), b = c.Text(1);
    const int method = c.Int(2, 1), length = c.Int(3, kDefaultRelevLen);
    if (method == 1) {
        if (length < 1 || length > 15) throw ScriptError("bq.similarity: длина фразы от 1 до 15");
        return QJSValue(PhraseSimilarity(length, a, b));
    }
    if (method == 2) return QJSValue(RunSimilarityPercent(a, b));
    throw ScriptError("bq.similarity: способ 1 или 2");
}

// ---------------------------------------------------------------- HTML

QJSValue ColorHex(ScriptCall& c) {
    auto part = [&c](int i) {
        const int v = c.Int(i, 0);
        if (v < 0 || v > 255) throw ScriptError("bq.colorToHex: составляющие от 0 до 255");
        return static_cast<std::uint8_t>(v);
    };
    return QJSValue(QString::fromStdString(ColorToHex(part(0), part(1), part(2))));
}

// ---------------------------------------------------------------- line and character edits

QJSValue AddRightOf(ScriptCall& c) { return c.Result(AddRight(c.Text(0), c.Text(1))); }
QJSValue AddLeftOf(ScriptCall& c) { return c.Result(AddLeft(c.Text(0), c.Text(1))); }
QJSValue FrameOf(ScriptCall& c) { return c.Result(Frame(c.Text(0), c.Text(1), c.Text(2))); }
QJSValue NumberedLinesOf(ScriptCall& c) {
    const int start = c.Int(1, 1), end = c.Int(2, 1);
    if (NumberedLineCount(start, end) > 10'000'000) throw ScriptError("bq.numberedLines: больше десяти миллионов строк");
    const std::vector<std::string> lines = NumberedLines(c.Text(0), start, end);
    QJSValue r = c.engine.newArray(static_cast<uint>(lines.size()));
    for (std::size_t i = 0; i < lines.size(); ++i)
        r.setProperty(static_cast<quint32>(i), ScriptString(lines[i]));
    return r;
}
QJSValue ReplaceChars(ScriptCall& c) { return c.Result(ReplaceCharsIgnoreCase(c.Text(0), c.Text(1), c.Text(2))); }
QJSValue DeleteChars(ScriptCall& c) { return c.Result(DeleteCharsIgnoreCase(c.Text(0), c.Text(1))); }
QJSValue DeleteString(ScriptCall& c) { return c.Result(DeleteStringRepeated(c.Text(0), c.Text(1))); }

// ---------------------------------------------------------------- macros

QJSValue MacrosFrom(ScriptCall& c) {
    const std::vector<Macro> macros = ParseMacros(c.Text(1));
    const std::optional<std::string> filled =
        ApplyMacros(c.Text(0), macros, UsesNow(macros) ? c.services.NowText() : std::string());
    if (!filled) throw ScriptError(std::string(kMacroResultTooLarge));
    return c.Result(*filled);
}
QJSValue LocalMacros(ScriptCall& c) { return c.Result(c.services.LocalMacros(c.Text(0))); }

// ---------------------------------------------------------------- boxes

QJSValue MessageBox(ScriptCall& c) {
    c.services.Message(c.String(0), c.Has(1) ? c.String(1) : QString());
    return {};
}
QJSValue InputBox(ScriptCall& c) {
    const std::optional<QString> r =
        c.services.Input(c.String(0), c.Has(1) ? c.String(1) : QString(), c.Has(2) ? c.String(2) : QString());
    return r ? QJSValue(*r) : QJSValue(QJSValue::NullValue);
}

// ---------------------------------------------------------------- files

// A name relative to the script's folder.
QString FilePath(ScriptCall& c) {
    const QString name = c.String(0);
    if (name.isEmpty()) throw ScriptError(std::string(c.name) + ": пустое имя файла");
    return QDir(c.folder).absoluteFilePath(name);
}

QJSValue ReadFile(ScriptCall& c) {
    const QString path = FilePath(c);
    const QFileInfo info(path);
    if (!info.exists()) throw ScriptError(QStringLiteral("файл «%1» не найден").arg(path).toStdString());
    if (!info.isFile()) throw ScriptError(QStringLiteral("«%1» — не обычный файл").arg(path).toStdString());
    if (static_cast<std::uint64_t>(info.size()) > kScriptFileLimit)
        throw ScriptError(QStringLiteral("файл «%1» больше 64 МБ").arg(path).toStdString());
    std::string bytes;
    const IoResult r = ReadFileBytes(QFile::encodeName(path).toStdString(), bytes);
    if (!r) throw ScriptError(QStringLiteral("не удалось прочитать «%1»: %2").arg(path, QString::fromLocal8Bit(r.error.c_str())).toStdString());
    // UTF-8 when the bytes are well-formed UTF-8, otherwise Windows-1251.
    if (IsValidUtf8(bytes)) {
        std::string_view v = bytes;
        if (v.substr(0, 3) == "\xEF\xBB\xBF") v.remove_prefix(3);
        return QJSValue(QString::fromUtf8(v.data(), static_cast<qsizetype>(v.size())));
    }
    return QJSValue(ScriptString(bytes));
}

QJSValue WriteFile(ScriptCall& c) {
    const QString path = FilePath(c);
    const QString text = c.String(1);
    const QString encoding = c.Has(2) ? c.String(2).toLower() : QStringLiteral("utf-8");
    std::string bytes;
    if (encoding == QLatin1String("utf-8") || encoding == QLatin1String("utf8"))
        bytes = text.toStdString();
    else if (encoding == QLatin1String("windows-1251") || encoding == QLatin1String("cp1251"))
        bytes = ProgramText(text);
    else
        throw ScriptError(QStringLiteral("files.write: кодировка «%1» (utf-8 или windows-1251)").arg(encoding).toStdString());
    if (bytes.size() > kScriptFileLimit) throw ScriptError("files.write: текст больше 64 МБ");
    const QFileInfo info(path);
    if (info.exists() && !info.isFile())
        throw ScriptError(QStringLiteral("«%1» — не обычный файл").arg(path).toStdString());
    const IoResult r = WriteFileAtomic(QFile::encodeName(path).toStdString(), bytes);
    if (!r) throw ScriptError(QStringLiteral("не удалось записать «%1»: %2").arg(path, QString::fromLocal8Bit(r.error.c_str())).toStdString());
    return {};
}

const ScriptFunction kFunctions[] = {
    // the editor interface
    {"editor.text", EditorText},
    {"editor.setText", EditorSetText},
    {"editor.lineCount", EditorLineCount},
    {"editor.line", EditorLine},
    {"editor.setLine", EditorSetLine},
    {"editor.selection", EditorSelection},
    {"editor.replaceSelection", EditorReplaceSelection},
    {"editor.caret", EditorCaret},
    {"editor.setCaret", EditorSetCaret},
    {"editor.insert", EditorInsert},
    {"editor.replace", EditorReplace},
    {"editor.select", EditorSelect},
    {"editor.find", EditorFind},
    // letter case, keyboard layout, transliteration
    {"bq.upper", OneText<SystemUpperCase>},
    {"bq.lower", OneText<SystemLowerCase>},
    {"bq.invertCase", OneText<InvertCase>},
    {"bq.capitalizeWords", OneText<CapitalizeWords>},
    {"bq.layoutToRussian", OneText<SwapLayoutToRussian>},
    {"bq.layoutToLatin", OneText<SwapLayoutToLatin>},
    {"bq.translitToLatin", OneText<TranslitToLatin>},
    {"bq.translitToCyrillic", OneText<TranslitToCyrillic>},
    // code pages and detection
    {"bq.recode", Recode},
    {"bq.convert", ConvertWith},
    {"bq.converters", ConverterList},
    {"bq.detectEncoding", DetectEncoding},
    {"bq.repairEncoding", RepairEncoding},
    // Base64 and encryption with a key
    {"bq.base64Encode", OneText<EncodeBase64>},
    {"bq.base64Decode", OneText<DecodeBase64>},
    {"bq.encrypt", Encrypt},
    {"bq.decrypt", Decrypt},
    // numbers and money in words, formulas, similarity
    {"bq.numberToWords", NumberWords},
    {"bq.amountToWords", AmountWordsOf},
    {"bq.usCommas", OneText<AddThousandCommas>},
    {"bq.formula", Formula},
    {"bq.similarity", Similarity},
    // HTML
    {"bq.stripHtml", OneText<StripHtml>},
    {"bq.stripTags", OneText<StripTags>},
    {"bq.colorToHex", ColorHex},
    // line and character edits
    {"bq.addRight", AddRightOf},
    {"bq.addLeft", AddLeftOf},
    {"bq.frame", FrameOf},
    {"bq.numberedLines", NumberedLinesOf},
    {"bq.doubleChars", OneText<DoubleChars>},
    {"bq.replaceChars", ReplaceChars},
    {"bq.deleteChars", DeleteChars},
    {"bq.deleteString", DeleteString},
    {"bq.collapseSpaces", OneText<CollapseSpaces>},
    {"bq.deleteSpaces", OneText<DeleteSpaces>},
    {"bq.sortLine", OneText<SortLine>},
    {"bq.sortLineDescending", OneText<SortLineDescending>},
    {"bq.reverseLine", OneText<ReverseLine>},
    // macros
    {"bq.applyMacros", MacrosFrom},
    {"bq.localMacros", LocalMacros},
    // boxes and files
    {"dialogs.message", MessageBox},
    {"dialogs.input", InputBox},
    {"files.read", ReadFile},
    {"files.write", WriteFile},
};

} // namespace

std::span<const ScriptFunction> ScriptFunctions() { return kFunctions; }

} // namespace bq

/*
 * Turns a row of the syntax table into a QScintilla lexer with its colours. The row index links
 * the calls: SyntaxIndexByComponent finds it from a component name, and CreateLexer goes back from
 * the index to the name to choose a class. Assembler and the two Basics go through NamedLexer,
 * which hands QScintilla a lexer name and a keyword list; the others use the library's ready
 * classes, some with colours changed here.
 */
#include "app/Highlighters.h"

#include <Qsci/qscilexercpp.h>
#include <Qsci/qscilexercss.h>
#include <Qsci/qscilexerhtml.h>
#include <Qsci/qscilexerjava.h>
#include <Qsci/qscilexerjavascript.h>
#include <Qsci/qscilexerpascal.h>
#include <Qsci/qscilexerperl.h>
#include <Qsci/qscilexerproperties.h>
#include <Qsci/qscilexerxml.h>
#include <QApplication>
#include <QPalette>

namespace bq {

namespace {

// QScintilla has no classes for these; the library's own lexers do the work.
class NamedLexer : public QsciLexer {
public:
    // Both names are kept as bare pointers, not copied, so they must outlive the lexer.
    // CreateLexer passes string literals, which do.
    NamedLexer(const char* lexerName, const char* language, QObject* parent)
        : QsciLexer(parent), lexerName_(lexerName), language_(language) {}
    const char* language() const override { return language_; }
    const char* lexer() const override { return lexerName_; }
    QString description(int style) const override { return style == 0 ? QStringLiteral("Default") : QString(); }
    QColor defaultColor(int style) const override {
        switch (style) {
        case 1: return QColor(0, 128, 0);   // comments
        case 2: return QColor(128, 0, 128); // numbers
        case 3: return QColor(0, 0, 255);   // keywords
        case 4: return QColor(255, 0, 0);   // strings
        default: return QsciLexer::defaultColor(style);
        }
    }
    const char* keywords(int set) const override {
        // QScintilla numbers keyword sets from 1; only the first is filled. Every name but "asm"
        // falls through to the Basic list, so "vb" and "vbscript" share it, and a lexer added
        // under a new name would get Basic words until it has a branch here.
        if (set != 1) return nullptr;
        if (qstrcmp(lexerName_, "asm") == 0)
            return "mov add sub mul div inc dec jmp je jne jz jnz call ret push pop cmp and or xor not "
                   "shl shr lea int nop loop";
        return "and as boolean byref byte byval call case class const dim do double each else elseif end "
               "error exit false for function get goto if in integer is let like long loop me mod new next "
               "not nothing object on option or private property public redim rem resume select set single "
               "static step string sub then to true type until wend while with xor";
    }

private:
    const char* lexerName_;
    const char* language_;
};

} // namespace

// Built once, on the first call, so the returned reference stays good for later callers. Row order
// defines the syntax index: a row inserted in the middle shifts the index of those after it.
// Component names are plain ASCII, but captions are not and must be decoded as UTF-8.
const std::vector<SyntaxInfo>& Syntaxes() {
    static const std::vector<SyntaxInfo> s = {
        {"EmptyH", "Просто текст", "TxtH", "N101"},
        {"AsmH", "Assembler", "Assembler1", "Assembler2"},
        {"CppH", "C++", "C1", "C2"},
        {"BasH", "Visual Basic", "VisualBasic1", "VisualBasic2"},
        {"PasH", "Pascal", "Pascal1", "Pascal2"},
        {"JavaH", "Java", "Java1", "Java2"},
        {"JScriptH", "Java Script", "JavaScript1", "JavaScript2"},
        {"VBScriptH", "VBS", "VBS1", "VBS2"},
        {"HtmlH", "HTML", "HTML2", "HTML5"},
        {"CssH", "CSS", "CSS1", "CSS2"},
        {"PHPH", "PHP", "PHP1", "PHP2"},
        {"XMLH", "XML", "XML1", "XML2"},
        {"PerlH", "Perl", "Perl1", "Perl2"},
        {"IniH", "Win INI", "WinINI1", "WinINI2"},
    };
    return s;
}

int SyntaxIndexByComponent(const QString& component) {
    const auto& s = Syntaxes();
    // The match is exact and case-sensitive: "CppH" gives 2, "cpph" gives -1.
    for (int i = 0; i < static_cast<int>(s.size()); ++i)
        if (component == QLatin1String(s[i].component)) return i;
    return -1;
}

QsciLexer* CreateLexer(int index, QObject* parent) {
    // An index out of range, such as the -1 of a failed lookup, leaves the name empty. That
    // matches no branch and ends in nullptr, just as "EmptyH" at index 0 does. Index 2 gives
    // "CppH" and so a QsciLexerCPP.
    const QString c = index >= 0 && index < static_cast<int>(Syntaxes().size())
                          ? QString::fromLatin1(Syntaxes()[index].component)
                          : QString();
    if (c == "AsmH") return new NamedLexer("asm", "Assembler", parent);
    if (c == "CppH") {
        auto* l = new QsciLexerCPP(parent);
        // The operator colour below is the highlight colour of the palette at this moment; a lexer
        // already made does not follow a later palette change.
        const QPalette pal = QApplication::palette();
        for (int s : {QsciLexerCPP::Comment, QsciLexerCPP::CommentLine, QsciLexerCPP::CommentDoc})
            l->setColor(QColor(0, 128, 128), s); // the desktop colour of the classic scheme
        l->setColor(Qt::blue, QsciLexerCPP::Keyword);
        l->setColor(QColor(128, 0, 128), QsciLexerCPP::Number);
        l->setColor(Qt::red, QsciLexerCPP::DoubleQuotedString);
        l->setColor(Qt::red, QsciLexerCPP::SingleQuotedString);
        l->setColor(pal.color(QPalette::Highlight), QsciLexerCPP::Operator);
        return l;
    }
    if (c == "BasH") return new NamedLexer("vb", "Visual Basic", parent);
    if (c == "PasH") {
        auto* l = new QsciLexerPascal(parent);
        l->setColor(QColor(128, 0, 128), QsciLexerPascal::Asm);
        for (int s : {QsciLexerPascal::Comment, QsciLexerPascal::CommentParenthesis, QsciLexerPascal::CommentLine})
            l->setColor(Qt::blue, s);
        l->setColor(QColor(0, 128, 0), QsciLexerPascal::PreProcessor);
        l->setColor(QColor(0, 128, 0), QsciLexerPascal::PreProcessorParenthesis);
        l->setColor(Qt::red, QsciLexerPascal::SingleQuotedString);
        return l;
    }
    if (c == "JavaH") return new QsciLexerJava(parent);
    if (c == "JScriptH") return new QsciLexerJavaScript(parent);
    if (c == "VBScriptH") return new NamedLexer("vbscript", "VBScript", parent);
    if (c == "HtmlH" || c == "PHPH") return new QsciLexerHTML(parent); // the HTML lexer knows <?php
    if (c == "CssH") return new QsciLexerCSS(parent);
    if (c == "XMLH") {
        auto* l = new QsciLexerXML(parent);
        // Keeps the content of script elements from being coloured as script code inside XML.
        l->setScriptsStyled(false);
        return l;
    }
    if (c == "PerlH") return new QsciLexerPerl(parent);
    if (c == "IniH") return new QsciLexerProperties(parent);
    return nullptr;
}

} // namespace bq

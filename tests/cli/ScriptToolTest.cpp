// brisquill-tool script: an editor macro script over standard input or a file,
// the result on standard output; and the scripts shipped in data/Scripts.
#include "ToolRunner.h"

#include "core/codec/Cp1251.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

// The folder comes from the build as a macro. It is joined to a script name with "/" below, so the
// value needs no slash at its end.
const std::string kShipped = BRISQUILL_SHIPPED_SCRIPTS;

// Each call writes script.js anew in the one temporary folder, so two scripts that must exist
// together need names of their own through TempFile. The error cases below rely on this name,
// because the tool's messages begin with it.
ToolResult RunScript(const std::string& script, const std::string& input, std::vector<std::string> more = {}) {
    // With --utf8 the Cyrillic literals of this source can be passed and compared as they stand.
    std::vector<std::string> args{"--utf8", "script", TempFile("script.js", script)};
    args.insert(args.end(), more.begin(), more.end());
    return RunTool(args, input);
}

} // namespace

// The editor interface over a plain buffer: whole text, lines, selection at the
// caret, offsets; the input's line breaks and final break kept on the way out.
TEST(ScriptTool, RunsTheEditorInterfaceOverTheInput) {
    struct Case {
        const char* script;
        const char* input;
        const char* output;
    };
    // The text a script sees includes the final break: "a\nb\n" has length 4, so replace(0, 3)
    // leaves that break in place. A text set without a final break gets one if the input had one
    // or was empty, hence "новый\n" from no input, while "без конца" stays unended and an emptied
    // text stays empty. A break inside setLine splits the line in two. In the selection case, find
    // gives 1 and 3, so the range 1 to 4 covers "b\nc", across the line end.
    const Case cases[] = {
        {"editor.setText(bq.upper(editor.text()))", "привет\nмир\n", "ПРИВЕТ\nМИР\n"},
        {"editor.setText(bq.upper(editor.text()))", "dos\r\nлиния\r\n", "DOS\r\nЛИНИЯ\r\n"},
        {"editor.setText(bq.upper(editor.text()))", "без конца", "БЕЗ КОНЦА"},
        {"for (var i = 0; i < editor.lineCount(); i++) editor.setLine(i, (i + 1) + ': ' + editor.line(i))",
         "а\nб\n", "1: а\n2: б\n"},
        {"editor.setLine(1, 'x\\ny')", "a\nb\nc\n", "a\nx\ny\nc\n"},
        {"editor.insert('>'); editor.setCaret(1, 1); editor.insert('|')", "ab\ncd\n", ">ab\nc|d\n"},
        {"editor.select(editor.find('b'), editor.find('c') + 1); editor.replaceSelection(bq.upper(editor.selection()))",
         "ab\ncd\n", "aB\nCd\n"},
        {"editor.replace(0, editor.text().length - 1, 'всё')", "a\nb\n", "всё\n"},
        {"editor.setText('')", "a\nb\n", ""},
        {"editor.setText('новый')", "", "новый\n"},
        {"editor.setText(JSON.stringify(editor.caret()) + editor.selection().length)", "x\n",
         "{\"line\":0,\"column\":0}0\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const ToolResult r = RunScript(c.script, c.input);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, c.output);
    }
}

// Without --utf8 the text is Windows-1251 bytes at both ends; a FILE argument
// takes the place of standard input; two scripts chain through a pipe.
TEST(ScriptTool, BytesFilesAndPipes) {
    // Both scripts are kept under separate names because the chained runs below need them one
    // after the other.
    const std::string upper = TempFile("upper.js", "editor.setText(bq.upper(editor.text()))");
    // Splitting "ОДИН\nДВА\n" at the breaks gives a third, empty piece; pop drops it, or the list
    // would end with a stray "3. ". The joined text has no final break, and the expected one comes
    // from the tool.
    const std::string number = TempFile("number.js",
                                        "var l = editor.text().split('\\n'); l.pop();\n"
                                        "editor.setText(l.map(function (s, i) { return (i + 1) + '. ' + s; }).join('\\n'))");
    // No --utf8 here, so the test encodes both the input and the expected output itself.
    ToolResult r = RunTool({"script", upper}, bq::Utf8ToCp1251("ёлка\n"));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, bq::Utf8ToCp1251("ЁЛКА\n"));

    // Standard input is empty in this run, so the text can only have come from the file.
    r = RunTool({"--utf8", "script", upper, TempFile("in.txt", "файл\n")});
    EXPECT_EQ(r.out, "ФАЙЛ\n");

    // The pipe is played by hand: the first run's captured output becomes the second run's input,
    // which shows that the final break survives the hand-over.
    const ToolResult first = RunTool({"--utf8", "script", upper}, "один\nдва\n");
    const ToolResult second = RunTool({"--utf8", "script", number}, first.out);
    EXPECT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(second.out, "1. ОДИН\n2. ДВА\n");
}

// A failing script writes nothing and says where: file, line, message; exit status 2.
TEST(ScriptTool, ErrorsNameTheLineAndWriteNothing) {
    // The message is looked for anywhere in standard error, so a case may give just the part that
    // matters to it.
    struct Case {
        const char* script;
        const char* message;
    };
    const Case cases[] = {
        {"editor.setText('x');\nnope();\n", "script.js, строка 2: ReferenceError: nope is not defined"},
        {"\n\nvar = 1;\n", "script.js, строка 3: SyntaxError"},
        {"editor.setText('x');\ndialogs.message('привет');\n", "строка 2: Error: dialogs.message: окна сообщений есть только в редакторе"},
        {"bq.localMacros('x')", "bq.localMacros: файл макросов программы есть только в редакторе"},
        {"editor.setText('снеговик ☃')", "editor.setText: символа «☃» (U+2603) нет в кодировке Windows-1251"},
        {"editor.line(5)", "editor.line: строки 5 в тексте нет"},
        {"bq.amountToWords('много')", "bq.amountToWords: \"много\" is not valid floating value!"},
        {"bq.recode('x', 'WIN1251', 'UTF-9')", "неизвестная кодировка «UTF-9»"},
        {"files.read('.')", "не обычный файл"},
        {"files.read('нет-такого.txt')", "не найден"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const ToolResult r = RunScript(c.script, "текст\n");
        EXPECT_EQ(r.status, 2);
        // Some scripts call setText before they fail, so empty output shows that an edit made
        // before the error is dropped as well.
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
    // A script that cannot be read ends with the same status as one that fails, but the message
    // names the path as given.
    const ToolResult missing = RunTool({"script", "/nonexistent/x.js"}, "");
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.err.find("cannot read /nonexistent/x.js"), std::string::npos) << missing.err;
}

// Files named by the script are found beside it; writing replaces the file whole.
TEST(ScriptTool, FilesBesideTheScript) {
    // The script names its files without a folder. The third line writes 'я' in Windows-1251, and
    // the fourth reads it back without naming an encoding, so the read must cope with a file that
    // is not UTF-8.
    const std::string script = TempFile("files.js",
                                        "var words = files.read('list.txt');\n"
                                        "files.write('out.txt', words + editor.text());\n"
                                        "files.write('out1251.txt', 'я', 'windows-1251');\n"
                                        "editor.setText(files.read('out1251.txt'));\n");
    const std::filesystem::path folder = std::filesystem::path(script).parent_path();
    // TempFile puts the list in the script's own folder, and it must be there before the tool
    // starts.
    TempFile("list.txt", "слово\n");
    const ToolResult r = RunTool({"--utf8", "script", script}, "текст\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "я\n");
    // Opened as binary to compare the exact bytes: the word list with its break, then the input
    // text, in UTF-8 as no encoding was named for this file.
    std::ifstream out(folder / "out.txt", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(out), {}), "слово\nтекст\n");
}

// The scripts shipped with the program, each over a text a user would give it.
TEST(ScriptTool, ShippedScripts) {
    struct Case {
        const char* script;
        const char* input;
        const char* output;
    };
    // The full stop after 21 ends the sentence, so the words go in before it. Only words typed in
    // the wrong layout change: "Hello" and "мир" stay, "руддщ" becomes "hello". A blank line gets
    // no number and uses none up, so "сыр" is 3. "Все" and "небо" are left alone because they are
    // words both with "е" and with "ё", and "ЕЩЕ" keeps its capitals.
    const Case cases[] = {
        {"Сумма прописью.js", "Итого 1500,50 руб., аванс 21.\n",
         "Итого 1500,50 (Одна тысяча пятьсот рублей 50 копеек) руб., аванс 21 (Двадцать один рубль 00 копеек).\n"},
        {"Раскладка в строке.js", "Ghbdtn, vbh! Hello мир, руддщ\n", "Привет, мир! Hello мир, hello\n"},
        {"Нумерованный список.js", "молоко\nхлеб\n\nсыр\n", "1. молоко\n2. хлеб\n\n3. сыр\n"},
        {"Ё по словарю.js", "Еще одна елка, ЕЩЕ и еще. Все идет вперед; небо.\n",
         "Ещё одна ёлка, ЕЩЁ и ещё. Все идёт вперёд; небо.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // These names hold spaces and Cyrillic letters; RunTool quotes each argument, so the shell
        // passes the path as one.
        const ToolResult r = RunTool({"--utf8", "script", kShipped + "/" + c.script}, c.input);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, c.output);
    }
}

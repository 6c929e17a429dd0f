#include "TempDirTest.h"
#include "core/export/HtmlExporter.h"
#include "core/export/RtfExporter.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

using namespace bq;

namespace {

// Output of a shell command, or nullopt when it could not run.
std::optional<std::string> Shell(const std::string& cmd) {
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return std::nullopt;
    std::string out;
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0)
        out.append(buf, n);
    const int rc = pclose(p);
    if (rc != 0) return std::nullopt;
    return out;
}

bool Have(const char* tool) {
    return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// A highlighted text with what goes wrong in markup: an empty first line, the
// characters that must be escaped, Cyrillic, a tab, characters outside
// Windows-1251 (one beyond U+FFFF), and runs of several looks.
struct Sample {
    StyledText doc;
    std::string plainUtf8; // what a reader should show, line breaks as LF
    Sample() {
        const std::string lines[] = {
            "", "if (a < b && c > \"d\") { x = 'y'; } // \\ \xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82",
            "\t\xd1\x81\xd0\xbd\xd0\xb5\xd0\xb3 \xe2\x98\x83 \xf0\x9f\x98\x80 \xe2\x82\xac \xd0\x81\xd0\xb6"};
        doc.text = lines[0] + "\r\n" + lines[1] + "\n" + lines[2];
        plainUtf8 = lines[0] + "\n" + lines[1] + "\n" + lines[2];
        doc.styles.assign(doc.text.size(), 0);
        // "if" a keyword, the comment in its own look with a background, the last line mostly unstyled.
        doc.styles[2] = doc.styles[3] = 1;
        const std::size_t comment = doc.text.find("//");
        for (std::size_t i = comment; i < doc.text.find('\n', comment); ++i)
            doc.styles[i] = 2;
        doc.styles[doc.text.size() - 2] = 200; // a number past the table: the default look
        doc.styleTable.resize(3);
        doc.styleTable[1] = {0x00007F, std::nullopt, true, false, false};
        doc.styleTable[2] = {0x008000, 0xF0F0E0, false, true, true};
        doc.fontName = "Courier New";
        doc.fontSize = 10;
        doc.background = 0xFFFFF0;
        doc.title = "/home/user/\xd0\xbe\xd1\x82\xd1\x87\xd1\x91\xd1\x82 <1>.txt"; // "отчёт <1>.txt"
    }
};

// Tags nest and close, every '&' starts a reference, no '<' or '>' stands alone.
::testing::AssertionResult WellFormedHtml(const std::string& html) {
    std::vector<std::string> open;
    for (std::size_t i = 0; i < html.size(); ++i) {
        const char c = html[i];
        if (c == '&') {
            std::size_t j = i + 1;
            if (j < html.size() && html[j] == '#') ++j;
            const std::size_t start = j;
            while (j < html.size() && std::isalnum(static_cast<unsigned char>(html[j])))
                ++j;
            if (j == start || j >= html.size() || html[j] != ';')
                return ::testing::AssertionFailure() << "bare & at " << i;
        } else if (c == '>') {
            return ::testing::AssertionFailure() << "stray > at " << i;
        } else if (c == '<') {
            const std::size_t end = html.find('>', i);
            if (end == std::string::npos) return ::testing::AssertionFailure() << "unclosed tag at " << i;
            const std::string tag = html.substr(i + 1, end - i - 1);
            i = end;
            if (tag.rfind("!DOCTYPE", 0) == 0 || tag.back() == '/') continue;
            const std::string name =
                tag.substr(tag[0] == '/' ? 1 : 0, tag.find(' ') - (tag[0] == '/' ? 1 : 0));
            if (tag[0] != '/') {
                open.push_back(name);
            } else if (open.empty() || open.back() != name) {
                return ::testing::AssertionFailure()
                       << "</" << name << "> closes " << (open.empty() ? "nothing" : open.back());
            } else {
                open.pop_back();
            }
        }
    }
    if (!open.empty()) return ::testing::AssertionFailure() << "<" << open.back() << "> never closed";
    return ::testing::AssertionSuccess();
}

class ExportFiles : public bqtest::TempDirTest {};

} // namespace

TEST_F(ExportFiles, HtmlIsWellFormedAndReadsBackAsTheText) {
    Sample s;
    const std::string html = ExportHtml(s.doc);
    EXPECT_TRUE(WellFormedHtml(html));
    EXPECT_NE(html.find("charset=windows-1251"), std::string::npos);
    // Cyrillic goes out as Windows-1251 bytes, the rest as references.
    EXPECT_NE(html.find("\xcf\xf0\xe8\xe2\xe5\xf2"), std::string::npos);
    EXPECT_NE(html.find("&#9731;"), std::string::npos);
    EXPECT_NE(html.find("&#128512;"), std::string::npos);
    // The looks: page background, font, keyword and comment colours and attributes.
    EXPECT_NE(html.find("background-color: #FFFFF0"), std::string::npos);
    EXPECT_NE(html.find("'Courier New'"), std::string::npos);
    EXPECT_NE(html.find("10pt"), std::string::npos);
    EXPECT_NE(html.find("color: #00007F; font-weight: bold;"), std::string::npos);
    EXPECT_NE(
        html.find(
            "color: #008000; background-color: #F0F0E0; font-style: italic; text-decoration: underline;"),
        std::string::npos);
    EXPECT_NE(html.find("<span class=\"s0\">if</span>"), std::string::npos);
    for (unsigned char c : html)
        EXPECT_NE(c, 0);

    if (!Have("xmllint"))
        GTEST_SKIP() << "xmllint (libxml2-utils) is not installed: the page was not parsed back";
    const std::string file = Path("page.html");
    Put(file, html);
    // A real HTML parser: no complaint, and the text and title come back as UTF-8.
    auto complaints = Shell("xmllint --html --noout '" + file + "' 2>&1");
    ASSERT_TRUE(complaints);
    EXPECT_EQ(*complaints, "");
    auto pre = Shell("xmllint --html --xpath 'string(//pre)' '" + file + "'");
    ASSERT_TRUE(pre);
    // The parser keeps the line break that opens <pre>, which browsers drop.
    EXPECT_EQ(*pre, "\n" + s.plainUtf8 + "\n");
    auto title = Shell("xmllint --html --xpath 'string(//title)' '" + file + "'");
    ASSERT_TRUE(title);
    EXPECT_EQ(*title, s.doc.title + "\n");
}

// An untitled document's page is titled "Untitled"; an empty text is still a whole page.
TEST(ExportWriters, UntitledAndEmptyDocuments) {
    StyledText empty;
    const std::string html = ExportHtml(empty);
    EXPECT_NE(html.find("<title>Untitled</title>"), std::string::npos);
    EXPECT_TRUE(WellFormedHtml(html));
    const std::string rtf = ExportRtf(empty);
    EXPECT_NE(rtf.find("{\\title Untitled}"), std::string::npos);
    EXPECT_EQ(ExportTitle(""), "Untitled");
    EXPECT_EQ(ExportTitle("/tmp/a.txt"), "/tmp/a.txt");
}

TEST_F(ExportFiles, RtfDeclaresCyrillicAndReadsBackIntact) {
    Sample s;
    const std::string rtf = ExportRtf(s.doc);
    EXPECT_EQ(rtf.rfind("{\\rtf1\\ansi\\ansicpg1251", 0), 0u);
    EXPECT_NE(rtf.find("\\fcharset204 Courier New;"), std::string::npos);
    EXPECT_NE(rtf.find("\\fs20"), std::string::npos);
    // "Привет" as escapes of its Windows-1251 bytes; the snowman and the emoji as \uN.
    EXPECT_NE(rtf.find("\\'cf\\'f0\\'e8\\'e2\\'e5\\'f2"), std::string::npos);
    EXPECT_NE(rtf.find("\\u9731?"), std::string::npos);
    EXPECT_NE(rtf.find("\\u-10179?\\u-8704?"), std::string::npos);
    EXPECT_NE(rtf.find("\\{ x = 'y'; \\} "), std::string::npos);
    EXPECT_NE(rtf.find("// \\\\ "), std::string::npos);
    EXPECT_NE(rtf.find("\\red0\\green128\\blue0;"), std::string::npos);
    EXPECT_NE(rtf.find("{\\sv 15794175}"), std::string::npos); // page background FFFFF0 as blue-green-red
    // Seven-bit, and the groups balance.
    int depth = 0;
    for (std::size_t i = 0; i < rtf.size(); ++i) {
        EXPECT_LT(static_cast<unsigned char>(rtf[i]), 0x80) << i;
        if (rtf[i] == '\\') {
            ++i;
        } else if (rtf[i] == '{') {
            ++depth;
        } else if (rtf[i] == '}') {
            ASSERT_GT(depth--, 0) << i;
        }
    }
    EXPECT_EQ(depth, 0);

    if (!Have("unrtf")) GTEST_SKIP() << "unrtf is not installed: the document was not read back";
    const std::string file = Path("doc.rtf");
    Put(file, rtf);
    auto read = Shell("unrtf --html '" + file + "' 2>/dev/null");
    ASSERT_TRUE(read);
    // unrtf writes what it read as character references: Привет, снег, Ёж, and the title's отчёт.
    EXPECT_NE(read->find("&#1055;&#1088;&#1080;&#1074;&#1077;&#1090;"), std::string::npos) << *read;
    EXPECT_NE(read->find("&#1089;&#1085;&#1077;&#1075; &#9731;"), std::string::npos) << *read;
    EXPECT_NE(read->find("&#1025;&#1078;"), std::string::npos) << *read;
    EXPECT_NE(read->find("<title>/home/user/&#1086;&#1090;&#1095;&#1105;&#1090; &lt;1&gt;.txt</title>"),
              std::string::npos)
        << *read;
    EXPECT_NE(read->find("<b>if</b>"), std::string::npos) << *read;
    EXPECT_NE(read->find("&euro;"), std::string::npos) << *read;
}

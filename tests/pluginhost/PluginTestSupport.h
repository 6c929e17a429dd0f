/*
 * The document holds its text as lines without breaks and keeps counts and copies of what a plugin
 * did to it, which a test compares once the run is over. The fixture supplies the other half: a
 * host built on the runner, the path of a plugin library by bare name, and a log file announced
 * through an environment variable. SetUp must run first, since Calls() reads back the file that
 * SetUp named.
 */
#pragma once
// A document of plain lines standing in for the editor, and a fixture that runs the
// project's example plugins through the real runner.
#include "pluginhost/PluginHost.h"

#include "TempDirTest.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace bqtest {

using Lines = std::vector<std::string>;

// The editor operations over a list of lines. The selection is only a text here: a
// test checks what ReplaceSelection received.
class LinesDocument : public bq::PluginText {
public:
    LinesDocument() = default;
    explicit LinesDocument(Lines l) : lines(std::move(l)) {}

    Lines lines;
    std::string selection;
    std::vector<std::string> replacedSelections;
    int wholeTextWrites = 0;
    // Back at zero once every BeginUpdate has had its EndUpdate; updateCalls counts only the
    // begins, so it still shows afterwards that a batch took place.
    int updateDepth = 0;
    int updateCalls = 0;
    // Changed only by ReplaceSelection and SetModified. SetWholeText, ReplaceLine and AddLine
    // leave it alone.
    bool modified = false;

    std::string SelectedText() const override { return selection; }
    void ReplaceSelection(const std::string& text) override {
        replacedSelections.push_back(text);
        selection.clear();
        modified = true;
    }
    // The last line gets a break too: {"a", "b"} gives "a\r\nb\r\n", while no lines at all give an
    // empty text.
    std::string WholeText() const override {
        std::string t;
        for (const std::string& l : lines)
            t += l + "\r\n";
        return t;
    }
    void SetWholeText(const std::string& text) override {
        ++wholeTextWrites;
        lines.clear();
        // The text ends at the first NUL; with none, find returns npos and substr keeps
        // everything.
        std::string t = text.substr(0, text.find('\0'));
        if (t.empty()) return;
        std::string cur;
        for (size_t i = 0; i < t.size(); ++i) {
            if (t[i] != '\r' && t[i] != '\n') {
                cur += t[i];
                continue;
            }
            // CR LF is one break, and a lone CR or LF is one as well: "a\r\n\nb" becomes "a", "",
            // "b".
            if (t[i] == '\r' && i + 1 < t.size() && t[i + 1] == '\n') ++i;
            lines.push_back(cur);
            cur.clear();
        }
        // A final break opens no extra empty line, so what WholeText produced splits into the same
        // lines again.
        if (t.back() != '\r' && t.back() != '\n') lines.push_back(cur);
    }
    int LineCount() const override { return static_cast<int>(lines.size()); }
    std::string GetLine(int i) const override { return lines.at(static_cast<size_t>(i)); }
    // An empty list deletes the line, and a longer one pushes the later lines down. The index must
    // be that of an existing line, as erase does not check it.
    void ReplaceLine(int i, const std::vector<std::string>& with) override {
        lines.erase(lines.begin() + i);
        lines.insert(lines.begin() + i, with.begin(), with.end());
    }
    void AddLine(const std::string& text) override { lines.push_back(text); }
    void BeginUpdate() override {
        ++updateDepth;
        ++updateCalls;
    }
    void EndUpdate() override { --updateDepth; }
    void SetModified(bool m) override { modified = m; }
};

class PluginTest : public TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        log_ = Path("calls.log");
        setenv("BRQV_TEST_LOG", log_.c_str(), 1);
    }
    void TearDown() override {
        unsetenv("BRQV_TEST_LOG");
        TempDirTest::TearDown();
    }

    static std::string Plugin(const std::string& name) {
        return std::string(BRISQUILL_TEST_PLUGINS) + "/" + name + ".so";
    }
    // What the plugins recorded, in call order.
    std::string Calls() {
        std::string out;
        // No file means that nothing was recorded, which reads as an empty string.
        if (bq::FileExists(log_)) out = Get(log_);
        return out;
    }

    bq::PluginHost host_{BRISQUILL_RUNNER};
    std::string log_;
};

} // namespace bqtest

#pragma once
// The main editor as a plugin run sees it: the plugin host reads and writes the
// document through these, which map one to one onto the editor operations.
#include "pluginhost/PluginText.h"

namespace bq {

class TextEditor;

class EditorPluginText : public PluginText {
public:
    explicit EditorPluginText(TextEditor* editor) : e_(editor) {}

    std::string SelectedText() const override;
    void ReplaceSelection(const std::string& text) override;
    std::string WholeText() const override;
    void SetWholeText(const std::string& text) override;
    int LineCount() const override;
    std::string GetLine(int index) const override;
    void ReplaceLine(int index, const std::vector<std::string>& lines) override;
    void AddLine(const std::string& text) override;
    void BeginUpdate() override;
    void EndUpdate() override;
    void SetModified(bool modified) override;

private:
    TextEditor* e_;
};

} // namespace bq

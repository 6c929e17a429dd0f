#include "plugins/EditorPluginText.h"

#include "app/TextEditor.h"

namespace bq {

std::string EditorPluginText::SelectedText() const { return e_->SelectedText(); }
void EditorPluginText::ReplaceSelection(const std::string& text) { e_->ReplaceSelection(text); }
std::string EditorPluginText::WholeText() const { return e_->WholeText(); }
void EditorPluginText::SetWholeText(const std::string& text) { e_->SetWholeText(text); }
// Every line-by-line run starts by counting: text a line could not be read from is
// refused here, before the first line is changed.
int EditorPluginText::LineCount() const {
    e_->RequireFits();
    return e_->LineCount();
}
std::string EditorPluginText::GetLine(int index) const { return e_->GetLine(index); }
void EditorPluginText::ReplaceLine(int index, const std::vector<std::string>& lines) { e_->ReplaceLine(index, lines); }
void EditorPluginText::AddLine(const std::string& text) { e_->AddLine(text); }
void EditorPluginText::BeginUpdate() { e_->BeginUpdate(); }
void EditorPluginText::EndUpdate() { e_->EndUpdate(); }
void EditorPluginText::SetModified(bool modified) { e_->SetModified(modified); }

} // namespace bq

#include "plugins/EditorPluginText.h"

#include "app/TextEditor.h"

namespace bq {

std::string EditorPluginText::SelectedText() const { return e_->SelectedText(); }
void EditorPluginText::ReplaceSelection(const std::string& text) { e_->ReplaceSelection(text); }
std::string EditorPluginText::WholeText() const { return e_->WholeText(); }
void EditorPluginText::SetWholeText(const std::string& text) { e_->SetWholeText(text); }
int EditorPluginText::LineCount() const { return e_->LineCount(); }
std::string EditorPluginText::GetLine(int index) const { return e_->GetLine(index); }
void EditorPluginText::ReplaceLine(int index, const std::vector<std::string>& lines) { e_->ReplaceLine(index, lines); }
void EditorPluginText::AddLine(const std::string& text) { e_->AddLine(text); }
void EditorPluginText::BeginUpdate() { e_->BeginUpdate(); }
void EditorPluginText::EndUpdate() { e_->EndUpdate(); }
void EditorPluginText::SetModified(bool modified) { e_->SetModified(modified); }

} // namespace bq

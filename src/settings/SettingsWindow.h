#pragma once
// What other subsystems may ask of the options window, without knowing its widgets.
#include <functional>

namespace bq {

enum class OptionsPage { Editor, Plugins, Programs };

// Shows the options window on one of its pages.
void ShowOptionsPage(OptionsPage page);
// The plugins menu's rebuild, run when the options window shows and after its OK.
void SetPluginsMenuUpdater(std::function<void()> update);

} // namespace bq

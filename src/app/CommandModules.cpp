#include "app/CommandModules.h"

#include "app/MainForm.h"
#include "codepages/CodepageCommands.h"

namespace bq {

void InstallCommandModules(TMainForm* form) {
    (void)form;
    InstallCodepageCommands(form);
}

} // namespace bq

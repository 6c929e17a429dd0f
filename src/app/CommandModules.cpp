#include "app/CommandModules.h"

#include "app/MainForm.h"

namespace bq {

void InstallCommandModules(TMainForm* form) {
    (void)form;
}

} // namespace bq

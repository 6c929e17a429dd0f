#include "find/ReplaceForm.h"

namespace bq {

TReplaceForm* ReplaceForm = nullptr;

TReplaceForm::TReplaceForm(QWidget* parent) : TForm("ReplaceForm", QStringLiteral("Замена"), parent) {}

} // namespace bq

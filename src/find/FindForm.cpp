#include "find/FindForm.h"

namespace bq {

TFindForm* FindForm = nullptr;

TFindForm::TFindForm(QWidget* parent) : TForm("FindForm", QStringLiteral("Поиск"), parent) {}

} // namespace bq

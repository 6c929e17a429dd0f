#include "templates/TplForm.h"

namespace bq {

TTplForm* TplForm = nullptr;

TTplForm::TTplForm(QWidget* parent) : TForm("TplForm", QStringLiteral("Выберите шаблон"), parent) {}

} // namespace bq

#include "formula/FormulForm.h"

namespace bq {

TFormulForm* FormulForm = nullptr;

TFormulForm::TFormulForm(QWidget* parent) : TForm("FormulForm", QStringLiteral("Подсчет формулы"), parent) {}

} // namespace bq

#include "zup/SaveZupForm.h"

namespace bq {

TSaveZupForm* SaveZupForm = nullptr;

TSaveZupForm::TSaveZupForm(QWidget* parent) : TForm("SaveZupForm", QStringLiteral("Сохранение в сжатый формат"), parent) {}

} // namespace bq

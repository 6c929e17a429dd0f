/*
 * Defines a bare window titled "Text coding" and its initially null pointer.
 */
#include "codepages/CodeForm.h"

namespace bq {

TCodeForm* CodeForm = nullptr;

TCodeForm::TCodeForm(QWidget* parent) : TForm("CodeForm", QStringLiteral("Text coding"), parent) {}

} // namespace bq

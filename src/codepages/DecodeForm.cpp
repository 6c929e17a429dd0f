/*
 * Starts the shared window pointer at null and hands name, title and parent to TForm.
 */
#include "codepages/DecodeForm.h"

namespace bq {

TDecodeForm* DecodeForm = nullptr;

TDecodeForm::TDecodeForm(QWidget* parent) : TForm("DecodeForm", QStringLiteral("Text decoding"), parent) {}

} // namespace bq

#include "codepages/CodingForm.h"

namespace bq {

TCoding* Coding = nullptr;

TCoding::TCoding(QWidget* parent) : TForm("Coding", QStringLiteral("Кодировать"), parent) {}

} // namespace bq

#include "export/PreviewForm.h"

namespace bq {

TPreviewForm* PreviewForm = nullptr;

TPreviewForm::TPreviewForm(QWidget* parent) : TForm("PreviewForm", QStringLiteral("Предварительный просмотр"), parent) {}

} // namespace bq

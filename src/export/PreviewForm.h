#pragma once
#include "app/Form.h"

namespace bq {

class TPreviewForm : public TForm {
    Q_OBJECT
public:
    explicit TPreviewForm(QWidget* parent = nullptr);
};

extern TPreviewForm* PreviewForm;

} // namespace bq

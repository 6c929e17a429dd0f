#pragma once
#include "app/Form.h"

namespace bq {

class TTplForm : public TForm {
    Q_OBJECT
public:
    explicit TTplForm(QWidget* parent = nullptr);
};

extern TTplForm* TplForm;

} // namespace bq

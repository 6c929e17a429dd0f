#pragma once
#include "app/Form.h"

namespace bq {

class TFormulForm : public TForm {
    Q_OBJECT
public:
    explicit TFormulForm(QWidget* parent = nullptr);
};

extern TFormulForm* FormulForm;

} // namespace bq

#pragma once
#include "app/Form.h"

namespace bq {

class TSaveZupForm : public TForm {
    Q_OBJECT
public:
    explicit TSaveZupForm(QWidget* parent = nullptr);
};

extern TSaveZupForm* SaveZupForm;

} // namespace bq

/*
 * Declares a form that adds only a constructor to its base.
 */
#pragma once
#include "app/Form.h"

namespace bq {

class TCodeForm : public TForm {
    Q_OBJECT
public:
    explicit TCodeForm(QWidget* parent = nullptr);
};

extern TCodeForm* CodeForm;

} // namespace bq

#pragma once
#include "app/Form.h"

namespace bq {

class TFindForm : public TForm {
    Q_OBJECT
public:
    explicit TFindForm(QWidget* parent = nullptr);
};

extern TFindForm* FindForm;

} // namespace bq

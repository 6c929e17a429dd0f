#pragma once
#include "app/Form.h"

namespace bq {

class TReplaceForm : public TForm {
    Q_OBJECT
public:
    explicit TReplaceForm(QWidget* parent = nullptr);
};

extern TReplaceForm* ReplaceForm;

} // namespace bq

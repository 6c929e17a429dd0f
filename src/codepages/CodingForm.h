#pragma once
#include "app/Form.h"

namespace bq {

class TCoding : public TForm {
    Q_OBJECT
public:
    explicit TCoding(QWidget* parent = nullptr);
};

extern TCoding* Coding;

} // namespace bq

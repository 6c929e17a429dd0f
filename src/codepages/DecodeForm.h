/*
 * Declares a TForm subclass with no members of its own, and its shared pointer.
 */
#pragma once
#include "app/Form.h"

namespace bq {

class TDecodeForm : public TForm {
    Q_OBJECT
public:
    explicit TDecodeForm(QWidget* parent = nullptr);
};

extern TDecodeForm* DecodeForm;

} // namespace bq

#pragma once
#include "lettertools/CodeForm.h"

namespace bq {

// "Text decoding": decrypts the whole text; the modified flag stays as it was.
class TDecodeForm : public TKeyForm {
    Q_OBJECT
public:
    explicit TDecodeForm(QWidget* parent = nullptr);

protected:
    void ApplyKey(const std::string& key) override;
};

extern TDecodeForm* DecodeForm;

} // namespace bq

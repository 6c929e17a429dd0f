#pragma once
#include "app/Form.h"

namespace bq {

class TFavoriteForm : public TForm {
    Q_OBJECT
public:
    explicit TFavoriteForm(QWidget* parent = nullptr);
};

extern TFavoriteForm* FavoriteForm;

} // namespace bq

#include "history/FavoriteForm.h"

namespace bq {

TFavoriteForm* FavoriteForm = nullptr;

TFavoriteForm::TFavoriteForm(QWidget* parent) : TForm("FavoriteForm", QStringLiteral("Редактор избранного"), parent) {}

} // namespace bq

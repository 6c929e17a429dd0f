#include "app/AboutBox.h"

namespace bq {

TAboutBox* AboutBox = nullptr;

TAboutBox::TAboutBox(QWidget* parent) : TForm("AboutBox", QStringLiteral("About program"), parent) {}

} // namespace bq

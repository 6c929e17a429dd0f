/*
 * Names and titles a dialog, and after Qt has handled a show event calls the ownWindowShown hook
 * if set.
 */
#include "app/Form.h"

#include "platform/Dialogs.h"

namespace bq {

TForm::TForm(const char* objectName, const QString& caption, QWidget* parent) : QDialog(parent) {
    setObjectName(QString::fromLatin1(objectName));
    setWindowTitle(caption);
}

void TForm::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (dialogs().ownWindowShown) dialogs().ownWindowShown();
}

} // namespace bq

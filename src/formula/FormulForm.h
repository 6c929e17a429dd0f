#pragma once
// The formula window: a formula of x, y and z, the three values, the answer.
// Enter in the formula field computes; a double-click on the answer appends it
// to the document as a new last line and closes the window.
#include "app/Form.h"

#include <string>

class QLineEdit;

namespace bq {

class TFormulForm : public TForm {
    Q_OBJECT
public:
    explicit TFormulForm(QWidget* parent = nullptr);

    QLineEdit* FormulEdit = nullptr;
    QLineEdit* EditX = nullptr;
    QLineEdit* EditY = nullptr;
    QLineEdit* EditZ = nullptr;
    QLineEdit* Answer = nullptr;

public slots:
    // Enter in the formula field.
    void FormulEditEnter();
    // Double-click on the answer.
    void AnswerDblClick();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void Refuse(const QString& message);
};

extern TFormulForm* FormulForm;

} // namespace bq

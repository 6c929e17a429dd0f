#pragma once
// The key windows of "&Зашифровать текст" and "&Расшифровать текст": a short
// explanation, a masked key box and "Готово" / "Отмена". "Готово" rewrites the
// main editor's whole text with the key and closes the window.
//
// The key is a secret: it is never stored, logged or kept after the window
// closes; the key box is emptied every time the window is hidden.
#include "app/Form.h"

#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

namespace bq {

// What the two key windows share: layout, look, and the key's short life.
class TKeyForm : public TForm {
    Q_OBJECT
public:
    QLabel* Label1 = nullptr; // the explanation
    QLabel* Label2 = nullptr; // "Введите ключ:"
    QLineEdit* Edit1 = nullptr;
    QPushButton* OkBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

public slots:
    void OkBtnClick();
    void CancelBtnClick();

protected:
    TKeyForm(const char* objectName, const QString& caption, const QString& explanation, QWidget* parent);
    // Rewrites the editor's text with the key; called by "Готово".
    virtual void ApplyKey(const std::string& key) = 0;

    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    void ForgetKey();
};

// "Text coding": encrypts the whole text; the document becomes modified.
class TCodeForm : public TKeyForm {
    Q_OBJECT
public:
    explicit TCodeForm(QWidget* parent = nullptr);

protected:
    void ApplyKey(const std::string& key) override;
};

extern TCodeForm* CodeForm;

} // namespace bq

#pragma once
// The find window ("Поиск"), shown modally by "Найти". Its check boxes and
// direction keep their state between showings; the search box gets the word at
// the caret each time.
#include "app/Form.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace bq {

// The "Параметры" and "Направление:" groups, shared by the find and replace windows.
struct SearchOptionControls {
    QGroupBox* Options = nullptr;
    QCheckBox* MatchCase = nullptr;
    QCheckBox* WholeWord = nullptr;
    QGroupBox* Direction = nullptr;
    QRadioButton* Down = nullptr;
    QRadioButton* Up = nullptr;
    void Build(QWidget* owner);
};

// Centres a window on its owner; both find windows call it when they appear.
void CentreOnOwner(QWidget* w);

class TFindForm : public TForm {
    Q_OBJECT
public:
    explicit TFindForm(QWidget* parent = nullptr);

    QLineEdit* FindText;
    SearchOptionControls controls;
    QCheckBox*& MatchCase = controls.MatchCase;
    QCheckBox*& WholeWord = controls.WholeWord;
    QRadioButton*& Down = controls.Down;
    QRadioButton*& Up = controls.Up;
    QPushButton* FindBtn;
    QPushButton* CancelBtn;

protected:
    void showEvent(QShowEvent* e) override;
};

extern TFindForm* FindForm;

} // namespace bq

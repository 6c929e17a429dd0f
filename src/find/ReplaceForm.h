#pragma once
// The replace window ("Замена"), shown modally by "Заменить". Its buttons act
// while it stays open; the replacement box, check boxes and direction keep
// their state between showings.
#include "find/FindForm.h"

namespace bq {

class TReplaceForm : public TForm {
    Q_OBJECT
public:
    explicit TReplaceForm(QWidget* parent = nullptr);

    QLineEdit* FindText;
    QLineEdit* ReplaceText;
    SearchOptionControls controls;
    QCheckBox*& MatchCase = controls.MatchCase;
    QCheckBox*& WholeWord = controls.WholeWord;
    QRadioButton*& Down = controls.Down;
    QRadioButton*& Up = controls.Up;
    QPushButton* FindBtn;
    QPushButton* ReplaceBtn;
    QPushButton* CancelBtn;
    QPushButton* RepAllBtn;

signals:
    // The main window's doReplace(Replace, All).
    void ReplaceRequested(bool Replace, bool All);

public slots:
    void FindBtnClick();
    void ReplaceBtnClick();
    void RepAllBtnClick();

protected:
    void showEvent(QShowEvent* e) override;
};

extern TReplaceForm* ReplaceForm;

} // namespace bq

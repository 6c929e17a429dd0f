#pragma once
// "Сохранение в сжатый формат": folder, file name and compression level for a
// ".zup" copy of the document. Shown without blocking the main window; its
// boxes keep what was typed until the program ends.
#include "app/Form.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace bq {

class TSaveZupForm : public TForm {
    Q_OBJECT
public:
    explicit TSaveZupForm(QWidget* parent = nullptr);

    QLineEdit* SaveDir = nullptr;
    QToolButton* SaveDirButton = nullptr;
    QLineEdit* FileNameEdit = nullptr;
    QComboBox* LevelEdit = nullptr;
    QPushButton* BitBtn1 = nullptr; // Save
    QPushButton* BitBtn2 = nullptr; // Cancel

    // Shows the window centred on `anchor`.
    void ShowOver(QWidget* anchor);

public slots:
    void BitBtn1Click();
    void BitBtn2Click();
    // The browse button and Ctrl+Ins in the folder box.
    void ChooseFolder();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
};

extern TSaveZupForm* SaveZupForm;

} // namespace bq

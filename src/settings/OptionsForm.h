#pragma once
// The options window. Every option of the program is the state of one of its
// controls; other windows read the control at the moment they need the option.
#include "app/Form.h"

class QCheckBox;
class QLineEdit;
class QSpinBox;
class QTabWidget;

namespace bq {

class TOptionsForm : public TForm {
    Q_OBJECT
public:
    explicit TOptionsForm(QWidget* parent = nullptr);

    QTabWidget* PageControl1 = nullptr;

    // Param.ini options
    QLineEdit* DateEdit1 = nullptr;
    QCheckBox* AutoDeact = nullptr;
    QCheckBox* AutoExit = nullptr;
    QCheckBox* AutoCode = nullptr;
    QCheckBox* EscExit = nullptr;
    QLineEdit* FilenameEdit2 = nullptr;
    QCheckBox* OkRep = nullptr;
    QCheckBox* AutoInsertOk = nullptr;
    QSpinBox* SpinEdit1 = nullptr; // RELEV_COMPARE
    QSpinBox* SpinEdit3 = nullptr; // RELEV_LEN
    QCheckBox* CheckBox4 = nullptr; // ENABLE_PLUGINS
    // Options kept in the user's store
    QCheckBox* CheckBox1 = nullptr; // auto-save every SpinSave minutes
    QSpinBox* SpinSave = nullptr;
    QCheckBox* CheckBox2 = nullptr; // back-up copies
    QCheckBox* ShowLine = nullptr;
    QCheckBox* ShowNumber = nullptr;
    // Not stored
    QCheckBox* RunParams = nullptr;
};

extern TOptionsForm* OptionsForm;

} // namespace bq

#pragma once
// The template chooser: the templates of the Templates folder, the chosen one's
// text (editable), and OK to fill it in from the macros and append it to the
// document. A tool window over the main window; editing goes on while it is open.
#include "app/Form.h"

#include <optional>
#include <string>

class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QPushButton;

namespace bq {

class TTplForm : public TForm {
    Q_OBJECT
public:
    explicit TTplForm(QWidget* parent = nullptr);

    // Shows the window centred on the main window with a fresh list, or brings
    // it forward with a fresh list when it is already open.
    void ShowChooser();

    QListWidget* TplCaption = nullptr; // file names, ".tpl" included
    QPlainTextEdit* TplText = nullptr;
    QPushButton* OkBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QPushButton* BitBtn1 = nullptr; // "Настроить шаблоны"

public slots:
    void FormShow();
    void TplCaptionClick();
    void OkBtnClick();
    void CancelBtnClick();
    void BitBtn1Click();

private:
    // The text box as Windows-1251 text with CR LF between lines; nothing (after
    // telling the user) when it holds characters Windows-1251 lacks.
    std::optional<std::string> TemplateText();
    void SetTemplateText(const std::string& cp1251);
};

extern TTplForm* TplForm;

// Macros/local.mcf applied to `text`, "$now" with the date picture. Nothing
// after telling the user when the file can't be read or the result is too large.
std::optional<std::string> ApplyLocalMacros(const std::string& text);

} // namespace bq

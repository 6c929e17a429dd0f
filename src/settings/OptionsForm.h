#pragma once
// The options window. Every option of the program is the state of one of its
// controls; other windows read the control at the moment they need the option.
//
// Between runs the controls live in three places: Param.ini next to the program
// (read once at creation, written by OK), the user's store (the registry-kept
// controls: loaded at creation and on every show, stored on every close and at the
// end of the program), and the list files of the pages.
//
// Pages: 0 "Редактор", 1 "Дополнительно", 2 "Шаблоны", 3 "Макросы", 4 "HTML",
// 5 "Автомат", 6 "Автоподстановка", 7 "Ассоциации", 8 "Плагины", 9 "Программы".
#include "app/Form.h"

#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QFontComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QToolButton;
class QTreeWidget;

namespace bq {

class ColorPickerButton;
struct NamedFile;

class TOptionsForm : public TForm {
    Q_OBJECT
public:
    explicit TOptionsForm(QWidget* parent = nullptr);

    enum Page {
        EditorPage,
        ExtraPage,
        TemplatesPage,
        MacrosPage,
        HtmlPage,
        AutoPage,
        CompletionPage,
        AssociationsPage,
        PluginsPage,
        ProgramsPage,
        PageCount
    };

    // Shows the window (running its show steps when it was hidden), then switches
    // to `page`. The main menu's "Настройки" opens page 0.
    void ShowOnPage(int page);

    QTabWidget* PageControl1 = nullptr;
    QPushButton* OkBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

    // ---- page 0: the editor's look (user's store)
    ColorPickerButton* ColorPan = nullptr;  // background
    ColorPickerButton* ColorPan2 = nullptr; // text
    QFontComboBox* FontComboBox1 = nullptr; // empty text: no font chosen
    QSpinBox* SpinEdit2 = nullptr;          // font size
    QLabel* TestPan = nullptr;              // the sample
    ColorPickerButton* LineColor = nullptr; // gutter
    QSpinBox* Left = nullptr;
    QSpinBox* Right = nullptr;
    QSpinBox* Digit = nullptr;
    QCheckBox* ShowLine = nullptr;
    QCheckBox* ShowNumber = nullptr;

    // ---- page 1
    QCheckBox* CheckBox1 = nullptr; // auto-save every SpinSave minutes (user's store)
    QSpinBox* SpinSave = nullptr;
    QLabel* Label7 = nullptr; // "&минут"
    QCheckBox* AutoDeact = nullptr;
    QCheckBox* AutoExit = nullptr;
    QCheckBox* CheckBox2 = nullptr; // back-up copies (user's store)
    QCheckBox* AutoCode = nullptr;
    QComboBox* NewEncoding = nullptr; // the encoding of new documents, in TextEncoding order
    QCheckBox* EscExit = nullptr;
    QLineEdit* FilenameEdit2 = nullptr; // OriginDir, the quotations file
    QToolButton* FilenameBtn2 = nullptr;
    QLineEdit* DateEdit1 = nullptr; // [FORMAT] Param
    QSpinBox* SpinEdit1 = nullptr;  // RELEV_COMPARE
    QSpinBox* SpinEdit3 = nullptr;  // RELEV_LEN
    QCheckBox* DiffIgnoreCase = nullptr;   // the differences of the compare split
    QCheckBox* DiffIgnoreBlanks = nullptr;

    // ---- page 2: templates
    QListWidget* TplList = nullptr; // each row carries its file's path
    QPlainTextEdit* TplText = nullptr;
    QLineEdit* TplName = nullptr;
    QPushButton* AddTplBtn = nullptr;
    QPushButton* DelTplBtn = nullptr;
    // ---- page 3: local macros
    QPlainTextEdit* MacroText = nullptr;
    QPushButton* LoadMacroBtn = nullptr;
    QLineEdit* ScriptName = nullptr; // [OPTIONS] Script: the macro script F9 runs
    // ---- page 4: the HTML template
    QPlainTextEdit* HtmlText = nullptr;
    QPushButton* LoadHtmlBtn = nullptr;
    QPushButton* EditHtmlBtn = nullptr;

    // ---- page 5: auto-correct and auto-replace lists
    QListWidget* lbxItems = nullptr;
    QListWidget* ListRep = nullptr;
    QPushButton* AddCorrBtn = nullptr;
    QPushButton* DelCorrBtn = nullptr;
    QPushButton* EditCorrBtn = nullptr;
    QPushButton* AddRepBtn = nullptr;
    QPushButton* DelRepBtn = nullptr;
    QPushButton* EditRepBtn = nullptr;
    QCheckBox* OkRep = nullptr;
    // ---- page 6: completion word lists
    QGroupBox* CompletionGroup = nullptr;
    QPlainTextEdit* InsertMemo = nullptr; // "Подставляемые слова" (InsertList.lst)
    QPlainTextEdit* ItemMemo = nullptr;   // "Вызываемые слова" (ItemList.lst)
    QCheckBox* AutoInsertOk = nullptr;

    // ---- page 7: associations
    QTreeWidget* Extensions = nullptr;
    QPushButton* AddExtBtn = nullptr;
    QPushButton* AssocBtn = nullptr;
    QPushButton* DelExtBtn = nullptr;
    QCheckBox* CheckBox3 = nullptr; // "Открыть в Brisquill QV" for all files

    // ---- page 8: plugins
    QCheckBox* CheckBox4 = nullptr; // ENABLE_PLUGINS
    QTreeWidget* Plugins = nullptr; // columns: file, caption
    QPushButton* AddPluginBtn = nullptr;
    QPushButton* AboutPluginBtn = nullptr;
    QPushButton* DelPluginBtn = nullptr;
    // ---- page 9: external programs
    QCheckBox* RunParams = nullptr;  // not stored
    QTreeWidget* Programs = nullptr; // columns: file, caption
    QPushButton* AddProgBtn = nullptr;
    QPushButton* RunProgBtn = nullptr;
    QPushButton* DelProgBtn = nullptr;

    // Rebuilds the main window's plugins menu; set by the plugin host. Called on
    // every show and after OK.
    std::function<void()> updatePluginsMenu;

    // The rows of the two lists of pages 8 and 9.
    std::vector<NamedFile> PluginRows() const;
    std::vector<NamedFile> ProgramRows() const;
    void SetPluginRows(const std::vector<NamedFile>& rows);
    void SetProgramRows(const std::vector<NamedFile>& rows);

    // The registry-kept controls and the user's store (public for the program's end).
    void LoadRegistry();
    bool StoreRegistry(QString* error = nullptr);

public slots:
    void OkBtnClick();
    void CancelBtnClick();
    void CheckBox1Click(); // enables the minutes field and its label
    void CheckBox4Click(); // plugin support: the plugins menu and page
    // page 2
    void TplListClick();
    void TplNameEnter();
    void AddTplBtnClick();
    void DelTplBtnClick();
    void TplTextExit();
    // pages 3 and 4
    void MacroTextExit();
    void LoadMacroBtnClick();
    void HtmlTextExit();
    void LoadHtmlBtnClick();
    void EditHtmlBtnClick();
    // page 5
    void AddCorrBtnClick();
    void DelCorrBtnClick();
    void EditCorrBtnClick();
    void AddRepBtnClick();
    void DelRepBtnClick();
    void EditRepBtnClick();
    // page 6
    void InsertMemoExit();
    void CompletionGroupExit();
    // page 7
    void AddExtBtnClick();
    void AssocBtnClick();
    void DelExtBtnClick();
    // pages 8 and 9
    void AddPluginBtnClick();
    void AboutPluginBtnClick();
    void DelPluginBtnClick();
    void AddProgBtnClick();
    void RunProgBtnClick();
    void DelProgBtnClick();

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    QWidget* BuildEditorPage();
    QWidget* BuildExtraPage();
    QWidget* BuildTemplatesPage();
    QWidget* BuildMacrosPage();
    QWidget* BuildHtmlPage();
    QWidget* BuildAutoPage();
    QWidget* BuildCompletionPage();
    QWidget* BuildAssociationsPage();
    QWidget* BuildPluginsPage();
    QWidget* BuildProgramsPage();
    void UpdateSample();
    void OnFocusChanged(QWidget* old, QWidget* now);

    // Creation and show steps.
    void LoadCompletionLists();
    void RunShowSteps();
    void FillTemplateList();
    void LoadHtmlTemplate();
    void LoadMacros();
    void GetExtensions();
    bool SaveExtensions(QString* error);
    void CopyReplaceListsToPage();
    void ApplyToEditor();

    // The lists of page 5 edited through their components.
    void AddReplaceEntry(QStringList& items, QListWidget* list);
    void EditReplaceEntry(QStringList& items, QListWidget* list);
    void DeleteReplaceEntry(QStringList& items, QListWidget* list);
};

extern TOptionsForm* OptionsForm;

} // namespace bq

#pragma once
// The main window: the editor panes, the menus, toolbar and status bar, the
// document, and the routing of every command. Command handlers of the text
// tools live with their subsystems and connect to the menu items by name.
#include "app/TextEditor.h"

#include <QColor>
#include <QFont>
#include <QMainWindow>
#include <functional>

class QAction;
class QActionGroup;
class QLabel;
class QMenu;
class QSplitter;
class QTimer;
class QToolBar;
class QToolButton;

namespace bq {

enum class SaveAnswer { Yes, No, Cancel };

class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TMainForm(const QStringList& arguments, QWidget* parent = nullptr);
    ~TMainForm() override;

    // ---- components other windows and commands use
    TextEditor* RichEdit1 = nullptr;
    TextEditor* CompText = nullptr;
    QWidget* ControlBar1 = nullptr;
    QToolBar* ToolBar1 = nullptr;
    QSplitter* RxSplitter1 = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QTimer* Timer1 = nullptr;
    QTimer* Timer2 = nullptr;

    // ---- document state
    QString DocFileName;
    QString ExportFileName;

    // A menu item or submenu by its name ("Save", "N62", "SortMnu").
    QAction* Item(const QString& name) const;
    QMenu* Menu(const QString& name) const;
    QString PanelText(int panel) const;

    // ---- document operations other windows call
    void OpenFile(const QString& path); // throws FileError when reading fails
    bool NewTpl(bool KeepText);
    SaveAnswer AskSaveChanges(const QString& caption);
    // Reads a file the way documents are read (throws FileError).
    static EditorText ReadDocument(const QString& path);
    // Sets the window caption (the document's name).
    void SetCaption(const QString& caption);
    // Runs a command body: errors it does not catch go to the standard error box.
    static void Guard(const std::function<void()>& body);
    // Ends the program as "Выход" and Esc do: no closing check.
    void EndProgram();
    bool Ended() const { return ended_; }

    // Hooks of later subsystems (no-ops until they are installed).
    std::function<void(const QString&)> addToHistory;          // recent-files list
    std::function<void()> detectCodePage;                      // letter-frequency detector on the text
    std::function<bool(const QString&, std::string&)> readZup; // compressed documents
    std::function<void()> onFirstShow; // show steps of the settings, plugins and programs
    std::function<void()> onClose;     // the window is allowed to close: stores are written

public slots:
    // ---- Part of the document life
    void FileOpen();
    void FileSave();
    void FileSaveAs();
    void NewBtnClick();
    void ReopenBtnClick();
    void SavSelAsClick();
    void N107Click();
    void Timer2Timer();
    void AutoSaveClick();
    // ---- editing, look, view, help, tools, ending
    void EditUndoItemClick();
    void EditRedoBtnClick();
    void CutClick();
    void CopyBtnClick();
    void PastClick();
    void DeleteMnuClick();
    void SelectAllClick();
    void ClearClick();
    void FontOptionsClick();
    void FontColorClick();
    void N40Click();
    void PanelsClick();
    void StatusClick();
    void N20Click();
    void N23Click();
    void CalcClick();
    void Exit1Click();
    void Timer1Timer();
    void DeactivateAutoSave();

protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    friend class MenuBuilder;
    void BuildMenus();
    void BuildToolBar();
    void BuildPopupMenus();
    void BuildStatusBar();
    void ReleaseMenuKeysFromEditors();
    void UpdateCaretPanel();
    TextEditor* FocusedPane() const;
    void SetSyntaxMain(int index);
    void SetSyntaxSecond(int index);
    void OpenCommandLineFile(const QStringList& arguments);
    bool WriteDocument(const QString& path, std::string_view bytes, QString* error);

    QLabel* panels_[5] = {};
    QHash<QString, QAction*> items_;
    QHash<QString, QMenu*> menus_;
    QActionGroup* syntaxGroup_ = nullptr;
    QFont fontDialogChoice_{QStringLiteral("Palatino Linotype"), 8};
    QColor textColorChoice_{Qt::black}, backColorChoice_{Qt::white};
    struct DialogMemory {
        QString folder, name;
    } openDialog_, saveDialog_;
    bool forceClose_ = false;
    bool ended_ = false;
    bool shownOnce_ = false;
    bool inDeactSave_ = false;
    bool capsDown_ = false, scrollDown_ = false, numDown_ = false;
};

// The error that reading or writing a file raises; its text is what the standard error box shows.
struct FileError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

extern TMainForm* MainForm;

} // namespace bq

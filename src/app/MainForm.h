#pragma once
// The main window: the editor panes, the menus, toolbar and status bar, and the
// ways the program ends. The document's life belongs to the Document it owns;
// the commands of every subsystem reach the window only through CommandHost.
#include "app/CommandHost.h"
#include "app/Document.h"
#include "app/TextEditor.h"

#include <QColor>
#include <QFont>
#include <QMainWindow>
#include <functional>
#include <vector>

class QAction;
class QActionGroup;
class QLabel;
class QMenu;
class QSplitter;
class QTimer;
class QToolBar;
class QToolButton;

namespace bq {

class TMainForm : public QMainWindow, public CommandHost {
    Q_OBJECT
public:
    explicit TMainForm(QWidget* parent = nullptr);
    ~TMainForm() override;

    // ---- components
    TextEditor* RichEdit1 = nullptr;
    TextEditor* CompText = nullptr;
    QWidget* ControlBar1 = nullptr;
    QToolBar* ToolBar1 = nullptr;
    QSplitter* RxSplitter1 = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QTimer* Timer1 = nullptr;

    // ---- CommandHost
    QAction* Item(const QString& name) const override;
    QMenu* Menu(const QString& name) const override;
    TextEditor* Editor() const override { return RichEdit1; }
    TextEditor* SecondPane() const override { return CompText; }
    QSplitter* PaneSplitter() const override { return RxSplitter1; }
    Document& Doc() const override { return *document_; }
    QMainWindow* Window() const override { return const_cast<TMainForm*>(this); }
    void SetCaption(const QString& caption) override;
    void OnFirstShow(std::function<void()> step) override { firstShowSteps_.push_back(std::move(step)); }
    void OnClose(std::function<void()> step) override { closeSteps_.push_back(std::move(step)); }

    QString PanelText(int panel) const;
    // Ends the program as "Выход" and Esc do: no closing check.
    void EndProgram();
    bool Ended() const { return ended_; }

public slots:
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
    void ConnectDocumentItems();
    void ReleaseMenuKeysFromEditors();
    void UpdateCaretPanel();
    void UpdateEncodingPanel();
    TextEditor* FocusedPane() const;
    void SetSyntaxMain(int index);
    void SetSyntaxSecond(int index);
    void RunCloseSteps();

    Document* document_ = nullptr;
    // Caret, the three lock keys, the modified mark, and the document's encoding.
    QLabel* panels_[6] = {};
    QHash<QString, QAction*> items_;
    QHash<QString, QMenu*> menus_;
    QActionGroup* syntaxGroup_ = nullptr;
    QFont fontDialogChoice_{QStringLiteral("Palatino Linotype"), 8};
    QColor textColorChoice_{Qt::black}, backColorChoice_{Qt::white};
    std::vector<std::function<void()>> firstShowSteps_, closeSteps_;
    bool forceClose_ = false;
    bool ended_ = false;
    bool shownOnce_ = false;
    bool capsDown_ = false, scrollDown_ = false, numDown_ = false;
};

extern TMainForm* MainForm;

} // namespace bq

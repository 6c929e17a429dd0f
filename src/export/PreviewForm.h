#pragma once
// "Предварительный просмотр": the pages as they will print, with page and zoom
// commands on a toolbar, and a status bar telling what the control under the
// mouse does and which page is shown.
#include "app/Form.h"

#include <functional>

class QAction;
class QLabel;
class QMenu;
class QPrintPreviewWidget;
class QPrinter;
class QToolButton;
class QVBoxLayout;

namespace bq {

class DocumentPrinter;
class TextEditor;

class TPreviewForm : public TForm {
    Q_OBJECT
public:
    explicit TPreviewForm(QWidget* parent = nullptr);

    // Shows `editor`'s document as `printer` lays it out, modally.
    void Execute(DocumentPrinter* printer, TextEditor* editor, const QString& docFileName);

    QAction* FirstCmd = nullptr;
    QAction* PrevCmd = nullptr;
    QAction* NextCmd = nullptr;
    QAction* LastCmd = nullptr;
    QAction* ZoomCmd = nullptr;
    QAction* PrintCmd = nullptr;
    QAction* CloseCmd = nullptr;
    QMenu* ZoomMenu = nullptr;
    QPrintPreviewWidget* SynEditPrintPreview = nullptr; // null until the first preview
    QLabel* StatusPanel0 = nullptr;
    QLabel* StatusPanel1 = nullptr;

    // The zoom as a percentage of the printed size.
    int ZoomPercent() const;
    bool WholePage() const;
    int CurrentPage() const;
    int PageCount() const;

public slots:
    void FirstCmdExecute();
    void PrevCmdExecute();
    void NextCmdExecute();
    void LastCmdExecute();
    void ZoomCmdExecute();
    // A zoom menu item, by its tag: -1 whole page, -2 page width, else percent.
    void ZoomTo(int tag);
    void PrintCmdExecute();
    void CloseCmdExecute();
    // A click on the page: the left button zooms in, any other zooms out.
    void PageClicked(Qt::MouseButton button);

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void SetHint(QAction* a, const QString& hint);
    void ShowPageNumber();
    void SetPercent(int percent);

    DocumentPrinter* printer_ = nullptr;
    // The preview widget makes its pages itself when first shown; later shows ask
    // for them again. Making them twice doubled the wait on a long document.
    bool madeOnFirstShow_ = false;
    TextEditor* editor_ = nullptr;
    QString docFileName_;
    QToolButton* zoomButton_ = nullptr;
    QVBoxLayout* layout_ = nullptr;
};

extern TPreviewForm* PreviewForm;

} // namespace bq

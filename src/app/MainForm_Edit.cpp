// Editing commands by focus, look commands, view toggles, help, home page and calculator.
#include "app/CalculatorDialog.h"
#include "app/MainForm.h"
#include "platform/Dialogs.h"
#include "platform/ProgramFolder.h"
#include "platform/Shell.h"

#include <QAction>
#include <QApplication>
#include <QStatusBar>

namespace bq {

TextEditor* TMainForm::FocusedPane() const {
    QWidget* f = QApplication::focusWidget();
    if (f && (f == RichEdit1 || RichEdit1->isAncestorOf(f))) return RichEdit1;
    if (f && (f == CompText || CompText->isAncestorOf(f))) return CompText;
    return nullptr;
}

void TMainForm::EditUndoItemClick() {
    if (TextEditor* p = FocusedPane()) p->Undo();
}
void TMainForm::EditRedoBtnClick() {
    if (TextEditor* p = FocusedPane()) p->Redo();
}
void TMainForm::CutClick() {
    if (TextEditor* p = FocusedPane()) p->Cut();
}
void TMainForm::CopyBtnClick() {
    if (TextEditor* p = FocusedPane()) p->Copy();
}
void TMainForm::PastClick() {
    if (TextEditor* p = FocusedPane()) p->Paste();
}
void TMainForm::DeleteMnuClick() {
    if (TextEditor* p = FocusedPane()) p->DeleteSelection();
}
void TMainForm::SelectAllClick() {
    if (TextEditor* p = FocusedPane()) p->SelectAll();
}
void TMainForm::ClearClick() {
    TextEditor* p = FocusedPane();
    if (!p) return;
    p->ClearAll();
    if (p == RichEdit1) RichEdit1->SetModified(true); // an emptied document counts as changed
}

// ---------------------------------------------------------------- look

void TMainForm::FontOptionsClick() {
    QFont f = fontDialogChoice_;
    if (!dialogs().ChooseFont(f)) return;
    fontDialogChoice_ = f;
    RichEdit1->SetTextFont(f);
}

void TMainForm::FontColorClick() {
    QColor c = textColorChoice_;
    if (!dialogs().ChooseColor(c)) return;
    textColorChoice_ = c;
    RichEdit1->SetTextColor(c);
}

void TMainForm::N40Click() {
    QColor c = backColorChoice_;
    if (!dialogs().ChooseColor(c)) return;
    backColorChoice_ = c;
    RichEdit1->SetBackground(c);
}

void TMainForm::SetSyntaxMain(int index) { RichEdit1->SetSyntax(index); }
void TMainForm::SetSyntaxSecond(int index) { CompText->SetSyntax(index); }

// ---------------------------------------------------------------- view

void TMainForm::PanelsClick() { ControlBar1->setVisible(Item("Panels")->isChecked()); }
void TMainForm::StatusClick() { StatusBar1->setVisible(Item("Status")->isChecked()); }

// ---------------------------------------------------------------- help, home page, calculator

// The help pages ship with the program's data (beside the executable in a build,
// in the installed data folder otherwise); they are never copied to the user.
void TMainForm::N20Click() { OpenDocument(ProgramDataFolder() + QStringLiteral("help/index.html")); }

void TMainForm::N23Click() { OpenUrl(HomePageUrl()); }

void TMainForm::CalcClick() {
    CalculatorDialog calc(this);
    calc.exec();
}

} // namespace bq

#include "textops/CompareCommands.h"

#include "app/MainForm.h"
#include "platform/Codec.h"
#include "platform/Dialogs.h"
#include "settings/OptionsForm.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QMenuBar>
#include <QSpinBox>
#include <QSplitter>
#include <algorithm>
#include <string>

namespace bq {

namespace {

CaretPlace CaretOf(const TextEditor* e) {
    const long pos = e->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS);
    return {static_cast<int>(e->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, pos)),
            static_cast<int>(e->SendScintilla(QsciScintillaBase::SCI_GETCOLUMN, pos))};
}

// Puts the caret back where it was, or as near as the new text allows.
void PutCaret(TextEditor* e, CaretPlace p) {
    const int last = std::max(0, e->lines() - 1);
    const int line = std::clamp(p.line, 0, last);
    const long pos = e->SendScintilla(QsciScintillaBase::SCI_FINDCOLUMN, static_cast<unsigned long>(line),
                                      static_cast<long>(std::max(0, p.column)));
    e->SendScintilla(QsciScintillaBase::SCI_GOTOPOS, pos);
}

// Only what the pane records as an edit counts as a change: the editor's own
// whole-text and per-line writes switch undo collection off while they run, so
// copying a text into the other pane never echoes back.
bool IsRecordedEdit(const TextEditor* e, int type) {
    if (!(type & (QsciScintillaBase::SC_MOD_INSERTTEXT | QsciScintillaBase::SC_MOD_DELETETEXT))) return false;
    return e->SendScintilla(QsciScintillaBase::SCI_GETUNDOCOLLECTION) != 0;
}

QColor FromBgr(long v) {
    return QColor(int(v & 0xff), int((v >> 8) & 0xff), int((v >> 16) & 0xff));
}

// The phrase measure can take a while on long texts; it runs on this thread.
struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace

CompareCommands::CompareCommands(TMainForm* form) : QObject(form), form_(form) {
    form_->RichEdit1->installEventFilter(this);
    form_->CompText->installEventFilter(this);
}

SplitMode CompareCommands::Mode() const {
    if (form_->Item(QStringLiteral("SplitBtn"))->isChecked()) return SplitMode::Normal;
    if (form_->Item(QStringLiteral("SplitBtnC"))->isChecked()) return SplitMode::Compare;
    return SplitMode::Off;
}

// ---------------------------------------------------------------- split view

void CompareCommands::SplitBtnClick() {
    ShowSecondPane(form_->Item(QStringLiteral("SplitBtn"))->isChecked());
}

void CompareCommands::SplitBtnCClick() {
    ShowSecondPane(form_->Item(QStringLiteral("SplitBtnC"))->isChecked());
}

void CompareCommands::ShowSecondPane(bool on) {
    TextEditor* second = form_->CompText;
    if (!on) {
        second->hide();
        second->resize(second->width(), 1);
        return;
    }
    // The pane keeps whatever text it had; only its look follows the main editor.
    TakeOverLook();
    const int client = form_->height() - form_->menuBar()->height();
    const int height = SecondPaneHeight(client);
    second->show();
    QSplitter* splitter = form_->RxSplitter1;
    const int total = splitter->height() - splitter->handleWidth();
    splitter->setSizes({std::max(1, total - height), height});
}

void CompareCommands::TakeOverLook() {
    TextEditor* main = form_->RichEdit1;
    TextEditor* second = form_->CompText;
    second->SetTextFont(main->TextFont());
    second->SetTextColor(main->TextColor());
    second->SetBackground(main->Background());
    // The gutter: the font and colour of its numbers first, as its width follows the font,
    // then its settings (colour, offsets, digits, line numbers).
    const unsigned long gutter = QsciScintillaBase::STYLE_LINENUMBER;
    const long faceLength =
        main->SendScintilla(QsciScintillaBase::SCI_STYLEGETFONT, gutter, static_cast<const char*>(nullptr));
    if (faceLength > 0) {
        std::string face(static_cast<std::size_t>(faceLength) + 1, '\0');
        main->SendScintilla(QsciScintillaBase::SCI_STYLEGETFONT, gutter, face.data());
        face.resize(static_cast<std::size_t>(faceLength));
        const long size = main->SendScintilla(QsciScintillaBase::SCI_STYLEGETSIZE, gutter);
        QFont f(QString::fromStdString(face), size > 0 ? static_cast<int>(size) : 8);
        f.setBold(main->SendScintilla(QsciScintillaBase::SCI_STYLEGETBOLD, gutter) != 0);
        f.setItalic(main->SendScintilla(QsciScintillaBase::SCI_STYLEGETITALIC, gutter) != 0);
        second->setMarginsFont(f);
    }
    second->setMarginsForegroundColor(
        FromBgr(main->SendScintilla(QsciScintillaBase::SCI_STYLEGETFORE, gutter)));
    second->SetGutter(main->Gutter());
}

// ---------------------------------------------------------------- keeping the normal split in step

void CompareCommands::RichEdit1Change() {
    if (!MirrorsEdits(Mode())) return;
    TextEditor* second = form_->CompText;
    second->SetWholeText(form_->RichEdit1->WholeText());
    PutCaret(second, secondCaret_);
}

void CompareCommands::CompTextChange() {
    if (!MirrorsEdits(Mode())) return;
    TextEditor* main = form_->RichEdit1;
    main->SetWholeText(form_->CompText->WholeText());
    // Whole-text writes leave the modified flag alone, but this one is the
    // user's edit of the document made in the other view.
    main->SetModified(true);
    PutCaret(main, mainCaret_);
}

void CompareCommands::RichEdit1Exit() {
    mainCaret_ = CaretOf(form_->RichEdit1);
}

void CompareCommands::CompTextExit() {
    secondCaret_ = CaretOf(form_->CompText);
}

bool CompareCommands::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::FocusOut) {
        if (watched == form_->RichEdit1)
            RichEdit1Exit();
        else if (watched == form_->CompText)
            CompTextExit();
    }
    return QObject::eventFilter(watched, e);
}

// ---------------------------------------------------------------- compare commands

void CompareCommands::Tell(const std::string& message) {
    dialogs().Ask(BoxKind::Custom, AppTitle(), ToQt(message), BoxIcon::None, Ok);
}

void CompareCommands::CompBtn1Click() {
    std::string message;
    {
        WaitCursor wait;
        // The options are read from their controls at the moment of use.
        message = CompareCommand1(Mode(), form_->CompText->WholeText(), form_->RichEdit1->WholeText(),
                                  OptionsForm->SpinEdit3->value(), OptionsForm->SpinEdit1->value());
    }
    Tell(message);
}

void CompareCommands::CompBtn2Click() {
    std::optional<std::string> message;
    {
        WaitCursor wait;
        message = CompareCommand2(Mode(), form_->CompText->WholeText(), form_->RichEdit1->WholeText());
    }
    if (message) Tell(*message);
}

// ---------------------------------------------------------------- installation

void InstallCompareCommands(TMainForm* form) {
    auto* obj = new CompareCommands(form);
    auto hook = [form, obj](const char* name, void (CompareCommands::*slot)()) {
        QObject::connect(form->Item(QString::fromLatin1(name)), &QAction::triggered, obj,
                         [obj, slot] { TMainForm::Guard([&] { (obj->*slot)(); }); });
    };
    hook("SplitBtn", &CompareCommands::SplitBtnClick);
    hook("SplitBtnC", &CompareCommands::SplitBtnCClick);
    hook("CompBtn1", &CompareCommands::CompBtn1Click);
    hook("CompBtn2", &CompareCommands::CompBtn2Click);

    auto onEdit = [obj](TextEditor* pane, void (CompareCommands::*slot)()) {
        QObject::connect(pane, &QsciScintillaBase::SCN_MODIFIED, obj,
                         [obj, pane, slot](int, int type, const char*, int, int, int, int, int, int, int) {
                             if (IsRecordedEdit(pane, type)) TMainForm::Guard([&] { (obj->*slot)(); });
                         });
    };
    onEdit(form->RichEdit1, &CompareCommands::RichEdit1Change);
    onEdit(form->CompText, &CompareCommands::CompTextChange);
}

} // namespace bq

/*
 * Connects menu items, found by object name, to the handlers that edit text, and supplies the
 * scope guard that pairs BeginUpdate with EndUpdate. The handlers sit in two objects, one for line
 * edits and one for character edits, and InstallTextCommands creates both. Each triggered item
 * reaches its handler through TMainForm::Guard.
 */
#include "textops/TextCommands.h"

#include "app/MainForm.h"
#include "textops/TextCommandsCharacters.h"
#include "textops/TextCommandsLineEdits.h"

#include <QAction>

namespace bq {

EditorUpdateLock::EditorUpdateLock(TextEditor* editor) : editor_(editor) {
    editor_->BeginUpdate();
}
// Runs on an early return or an exception too, so a command can't leave the editor's update open.
EditorUpdateLock::~EditorUpdateLock() {
    editor_->EndUpdate();
}

namespace {

// The handler object is also the connection's context: Qt drops the connection when it is
// destroyed, so the captured pointer isn't used after that.
template <class T> void Connect(TMainForm* form, T* obj, const char* item, void (T::*slot)()) {
    QObject::connect(form->Item(QString::fromLatin1(item)), &QAction::triggered, obj,
                     [obj, slot] { TMainForm::Guard([&] { (obj->*slot)(); }); });
}

} // namespace

void InstallTextCommands(TMainForm* form) {
    using L = TextLineEditCommands;
    // The form is this object's parent and deletes it, so nothing here has to.
    auto* lines = new L(form);
    Connect(form, lines, "N62", &L::N62Click);
    Connect(form, lines, "N63", &L::N63Click);
    Connect(form, lines, "N76", &L::N76Click);
    Connect(form, lines, "N90", &L::N90Click);
    Connect(form, lines, "N94", &L::N94Click);
    Connect(form, lines, "N80", &L::N80Click);
    Connect(form, lines, "N83", &L::N83Click);
    Connect(form, lines, "N29", &L::N29Click);
    Connect(form, lines, "DelSpaceEx", &L::DelSpaceExClick);
    Connect(form, lines, "DelSpace", &L::DelSpaceClick);
    Connect(form, lines, "SortMnu", &L::SortMnuClick);
    Connect(form, lines, "SortEx1", &L::SortEx1Click);
    Connect(form, lines, "ReversMnu", &L::ReversMnuClick);

    using C = TextCharacterCommands;
    auto* chars = new C(form);
    Connect(form, chars, "N27", &C::N27Click);
    Connect(form, chars, "N28", &C::N28Click);
    Connect(form, chars, "N34", &C::N34Click);
    Connect(form, chars, "N35", &C::N35Click);
    Connect(form, chars, "EngRus1", &C::EngRus1Click);
    Connect(form, chars, "RusEng1", &C::RusEng1Click);
    Connect(form, chars, "ToLatMnu", &C::ToLatMnuClick);
    Connect(form, chars, "ToCyrrMnu", &C::ToCyrrMnuClick);
    Connect(form, chars, "Base641", &C::Base641Click);
    Connect(form, chars, "Base642", &C::Base642Click);
    Connect(form, chars, "N32", &C::N32Click);
    Connect(form, chars, "N33", &C::N33Click);
}

} // namespace bq
